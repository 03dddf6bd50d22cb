#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/Damage_float.h"
#include "content/GameContent.h"
#include "engine/Bar.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Screenshot.h"
#include "engine/TextRenderer.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "screens/BattleScreen.h"
#include "screens/GameContext.h"
#include "support/TestEngine.h"

namespace {

using engine::Color;

// A normal attack and empty enemy sets are enough, because these tests build the screen but never
// start a fight.
GameContent Content() {
    GameContent content;
    MagicMaterial attack;
    attack.magicId = 1000;
    attack.Magicname = "魔力彈";
    attack.slotState = magicSlot::普攻;
    attack.DesMana = 1;
    attack.Power = 10;
    content.skills = {attack};
    for (int id = 0; id < GameContent::kEnemySets; ++id) content.enemySets.push_back({id, "地區", {}});
    return content;
}

// The battle screen built headless with its real font, for what it looks like.
class BattleScreenLook : public ::testing::Test {
protected:
    BattleScreenLook() {
        // The last argument of 0 keeps a video driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::Engine& engine = tester.engine;
        engine.KeepAlive(std::make_unique<PlayerSys>()).Gevent = 1;  // past the opening story
        engine.KeepAlive(std::make_unique<Player_materials>(content.SkillList()));
        tester.Frame();
        engine.RegisterScene(BattleScreen::kNumber, [this](engine::Scene& s) { BattleScreen::Build(s, context); });
        engine.OpenScene(BattleScreen::kNumber);
        tester.Frame();
    }
    engine::Control& Root() { return tester.engine.CurrentScene()->Root(); }

    // The order of these three members matters. The context is made from the engine and the
    // content, and members are destroyed in reverse, so the content is still there while the
    // engine shuts down.
    const GameContent content = Content();
    TestEngine tester;
    const GameContext context{tester.engine, content};
};

// ---- the states beside the enemy and the player ----

struct StatusCase {
    const char* name;
    const char* label;
    std::string text;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class StatusLines : public BattleScreenLook, public ::testing::WithParamInterface<StatusCase> {};

// Every laid-out line holds whole "name【N回合】" units: none ends inside a count.
TEST_P(StatusLines, NeverSplitAStateFromItsCount) {
    auto* label = Root().FindAs<engine::Label>(GetParam().label);
    ASSERT_NE(label, nullptr);
    label->SetText(GetParam().text);
    engine::TextRenderer renderer(tester.log);
    // Line breaks are worked out again at each scale, so a text that wraps well at one may not at
    // the other.
    for (float scale : {1.0f, 1.5f}) {
        const std::vector<engine::LaidLine> lines = renderer.Layout(engine::TextStyle::Of(*label), scale);
        ASSERT_FALSE(lines.empty()) << "no font";
        for (const engine::LaidLine& line : lines) {
            const std::string text = line.Text();
            if (text.empty()) continue;
            // The two checks cover both kinds of bad break. A line cut inside a count does not end
            // with the closing mark, and a count parted from its name starts the next line with
            // the opening mark.
            EXPECT_TRUE(text.ends_with("回合】")) << "scale " << scale << ": " << text;
            EXPECT_FALSE(text.starts_with("【")) << "scale " << scale << ": " << text;
            // The laid width is in scaled pixels, so the label's width is scaled too. The 0.01
            // allows for float rounding.
            EXPECT_LE(line.width, label->Frame().w * scale + 0.01f) << text;
        }
    }
}

// The enemy texts carry a line break after each state, while the player texts have none and depend
// on wrapping alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, StatusLines,
    ::testing::Values(StatusCase{"EnemyOneState", "battle/enemy_status", "拘束【1回合】\n"},
                      StatusCase{"EnemyThreeStates", "battle/enemy_status", "燃燒【3回合】\n拘束【1回合】\n沉睡【2回合】\n"},
                      StatusCase{"EnemyTwoDigitCount", "battle/enemy_status", "出血【12回合】\n污染【10回合】\n"},
                      StatusCase{"PlayerTwoStatesOnOneLine", "battle/player_status", "狂暴【3回合】風速【2回合】"},
                      StatusCase{"PlayerFourStates", "battle/player_status",
                                 "狂暴【3回合】風速【12回合】超速【1回合】護盾【2回合】"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- before the first foe ----

// The screen opens before any foe stands in the clearing: its bar is empty and has no count.
TEST_F(BattleScreenLook, TheEnemyBarIsEmptyUntilAFoeStands) {
    auto* bar = Root().FindAs<engine::Bar>("battle/enemy_hp_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    EXPECT_EQ(Root().FindAs<engine::Label>("battle/enemy_hp")->Text(), "");
}

// ---- the run's result ----

// A tower run's loot is a row of "name(count)" pieces: a line never breaks inside one, at 1x or 2x.
TEST_F(BattleScreenLook, TheResultKeepsEachLootPieceWhole) {
    auto* label = Root().FindAs<engine::Label>("battle/result_text");
    ASSERT_NE(label, nullptr);
    label->SetText("探索結束。\n\n<color=yellow>《獲得素材》</color>\n火元素R2(3) 水元素R4(1) 風元素R3(12) 土元素R1(2) "
                   " 光元素R4(1) 暗元素R5(1) 脆弱結晶R1(8) 大塊結晶體R3(2) 彩虹結晶R5(1) ");
    engine::TextRenderer renderer(tester.log);
    for (float scale : {1.0f, 2.0f}) {
        const std::vector<engine::LaidLine> lines = renderer.Layout(engine::TextStyle::Of(*label), scale);
        ASSERT_GT(lines.size(), 4u) << "no font, or the loot did not wrap";
        for (std::size_t i = 3; i < lines.size(); ++i) {
            std::string text = lines[i].Text();
            while (text.ends_with(" ")) text.pop_back();
            EXPECT_TRUE(text.ends_with(")")) << "scale " << scale << ": " << text;
        }
    }
}

// ---- the floating numbers ----

struct NumberCase {
    const char* name;
    Color face;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class FloatingNumberOverWhite : public BattleScreenLook, public ::testing::WithParamInterface<NumberCase> {
protected:
    // Compares each colour channel on its own and ignores alpha.
    static bool Near(Color a, Color b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
};

// Over a white enemy the face never touches the white: a dark ring lies between them.
TEST_P(FloatingNumberOverWhite, IsRingedInDark) {
    // In the screen's tree, so the number (a component of the screen) never outlives its parent.
    auto& white = tester.engine.CurrentScene()->Root().Make<engine::Control>("white", engine::Rect{0, 0, 720, 1280});
    white.fill = Color::Rgb(0xFFFFFF);
    auto& layer = white.Make<engine::Control>("layer", engine::Rect{200, 500, 300, 200});
    Damage_float::Spawn(*tester.engine.CurrentScene(), layer, "8,888", GetParam().face);
    tester.Run(0.3);  // grown to full size, still opaque
    const std::string png = (tester.folder / "number.png").string();
    ASSERT_TRUE(engine::Screenshot::Save(white, tester.folder.string(), png, tester.log));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in memory as red, green, blue, alpha on any byte order, which is what
    // the pixel reader below expects.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto pixel = [shot](int x, int y) {
        // Rows are stepped by the pitch, since a surface may pad its rows beyond width times 4.
        const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    auto isWhite = [](Color c) { return c.r > 235 && c.g > 235 && c.b > 235; };
    int face = 0, dark = 0, faceTouchingWhite = 0;
    // The window spans the layer's width and starts 100 pixels above its top at 500. Neighbour
    // reads go one pixel further and still lie inside the picture.
    for (int y = 400; y < 700; ++y)
        for (int x = 200; x < 500; ++x) {
            const Color c = pixel(x, y);
            if (std::max({c.r, c.g, c.b}) < 70) ++dark;
            // The tolerance admits small shifts in colour but leaves out the blended pixels at the
            // edge of a glyph.
            if (!Near(c, GetParam().face, 30)) continue;
            ++face;
            // Counts pairs of a face pixel and a white neighbour, so one white pixel can count
            // several times. Only a total of zero matters.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) faceTouchingWhite += isWhite(pixel(x + dx, y + dy)) ? 1 : 0;
        }
    SDL_FreeSurface(shot);
    // Without a minimum of face pixels, a number that was never drawn would pass the check for no
    // contact with white.
    EXPECT_GT(face, 300) << "the number's face is drawn";
    EXPECT_GT(dark, face / 2) << "a dark ring around it";
    EXPECT_EQ(faceTouchingWhite, 0);
}

INSTANTIATE_TEST_SUITE_P(Faces, FloatingNumberOverWhite,
                         ::testing::Values(NumberCase{"EnemyHit", Damage_float::kEnemyHit},
                                           NumberCase{"PlayerHit", Damage_float::kPlayerHit}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
