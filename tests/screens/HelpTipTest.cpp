#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "battle/BattleTestScene.h"
#include "engine/FontLocator.h"
#include "engine/Label.h"
#include "engine/PointerInput.h"
#include "engine/Screenshot.h"
#include "engine/TextRenderer.h"
#include "screens/HelpTip.h"
#include "screens/HelpTopics.h"
#include "screens/PanelChecks.h"
#include "screens/ScreenStyle.h"
#include "support/TestEngine.h"

namespace {

using engine::Rect;
using PanelChecks::Inside;

bool Has(std::string_view text, const std::string& part) { return text.find(part) != std::string_view::npos; }

// ---- the words agree with the rules ----

constexpr magicState kSkillElements[] = {magicState::無, magicState::火, magicState::水, magicState::風,
                                         magicState::土, magicState::光, magicState::暗};
constexpr enemyState kEnemyElements[] = {enemyState::無, enemyState::水, enemyState::火, enemyState::風,
                                         enemyState::土, enemyState::光, enemyState::暗, enemyState::BOSS};

// What one raw hit of 1000 deals, by the battle's own matchup.
float Dealt(BattleTestScene& scene, enemyState enemy, magicState attack) {
    // Works on a copy of the scene's foe, so the element, defence and health set for one pair do
    // not carry over to the next.
    EnemyCreate foe = scene.foe;
    foe.myState = enemy;
    // With no defence and far more health than one hit takes, the loss is the matchup alone:
    // 1,000,000 less 1500 leaves 998,500. Whole numbers of this size are exact in a float, which
    // is why the callers may compare with ==.
    foe.defend = 0;
    foe.enemyHp = 1'000'000;
    scene.Face(foe);
    const float before = scene.manager->enemyCurrentHp;
    scene.manager->EnemyHpReduce(1000, attack, "測試");
    return before - scene.manager->enemyCurrentHp;
}

TEST(HelpTopics, TheElementTipsNameExactlyTheMatchupsTheBattleApplies) {
    BattleTestScene scene;
    for (enemyState enemy : kEnemyElements) {
        const HelpTopic* tip = HelpTopics::Find(HelpTopics::EnemyElement(enemy));
        ASSERT_NE(tip, nullptr) << enemyStateName(enemy);
        // Stays true only while every skill element deals exactly 1000. One hit of 1500 or 750
        // clears it, and then the tip must not speak of 一般傷害.
        bool plain = true;
        for (magicState attack : kSkillElements) {
            const float dealt = Dealt(scene, enemy, attack);
            const std::string skill(magicStateName(attack));
            SCOPED_TRACE(std::string(enemyStateName(enemy)) + " enemy hit by " + skill);
            plain = plain && dealt == 1000;
            // Comparing two truth values checks both directions: the phrase must be there when the
            // battle deals 1500, and must be missing when it does not. A tip that claims too much
            // fails just like one that leaves a matchup out.
            EXPECT_EQ(dealt == 1500, Has(tip->body, "怕" + skill + "屬性技能：傷害1.5倍")) << tip->body;
            EXPECT_EQ(dealt == 750, Has(tip->body, skill + "屬性技能對它只有0.75倍")) << tip->body;
            const HelpTopic* skillTip = HelpTopics::Find(HelpTopics::SkillElement(attack));
            ASSERT_NE(skillTip, nullptr);
            // The same matchup is read from the other side here, so the skill's tip and the
            // enemy's tip cannot disagree about one pair.
            const std::string foe = "對" + std::string(enemyStateName(enemy)) + "屬性敵人";
            EXPECT_EQ(dealt == 1500, Has(skillTip->body, foe + "造成1.5倍傷害")) << skillTip->body;
            EXPECT_EQ(dealt == 750, Has(skillTip->body, foe + "只有0.75倍")) << skillTip->body;
        }
        EXPECT_EQ(plain, Has(tip->body, "一般傷害")) << tip->body;
    }
    EXPECT_TRUE(Has(HelpTopics::Find(HelpTopics::SkillElement(magicState::無))->body, "一般傷害"));
}

TEST(HelpTopics, EveryKeyTheScreensAskForHasWordsAndNoKeyIsTwice) {
    std::set<std::string_view> keys;
    for (const HelpTopic& topic : HelpTopics::All()) {
        // The second member of insert's result is false when the key is already in the set, which
        // is how a duplicate shows.
        EXPECT_TRUE(keys.insert(topic.key).second) << topic.key;
        EXPECT_FALSE(topic.title.empty() || topic.body.empty()) << topic.key;
    }
    for (std::string_view key : {HelpTopics::kBlueMana, HelpTopics::kRedCrystal, HelpTopics::kSkillCost,
                                 HelpTopics::kSkillPassive, HelpTopics::kSkillEmpty})
        EXPECT_NE(HelpTopics::Find(key), nullptr) << key;
    EXPECT_EQ(HelpTopics::Find("nothing"), nullptr);
}

// ---- where the card goes ----

struct PlaceCase {
    const char* name;
    Rect near;
    float height;
    // Only x and y are read from this; the width is checked against kWidth and the height against
    // the one passed in, so the cases leave both at zero.
    Rect expected;
};

class HelpTipPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(HelpTipPlace, BesideTheControlAndWholeOnTheScreen) {
    const PlaceCase& c = GetParam();
    const Rect got = HelpTip::Place(c.near, c.height);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
    EXPECT_EQ(got.w, HelpTip::kWidth);
    EXPECT_EQ(got.h, c.height);
}

// The expected numbers fit a card 460 wide, centred on the control, 14 away from it and at least
// 16 from the screen's edges. Under the chip, y is 24 + 72 + 14 = 110, and the centred x would be
// negative, so it becomes 16. Above the skill button, y is 1146 - 14 - 300 = 832. At the right
// edge, x stops at 720 - 16 - 460 = 244. The card of 1200 fits on neither side, so it starts at
// 16.
INSTANTIATE_TEST_SUITE_P(
    Places, HelpTipPlace,
    ::testing::Values(PlaceCase{"UnderATopLeftChip", {24, 24, 328, 72}, 300, {16, 110, 0, 0}},
                      PlaceCase{"AboveASkillButton", {380, 1146, 156, 124}, 300, {228, 832, 0, 0}},
                      PlaceCase{"HeldInFromTheRightEdge", {660, 600, 40, 40}, 200, {244, 654, 0, 0}},
                      PlaceCase{"TooTallForEitherSideStaysOnScreen", {0, 600, 720, 100}, 1200, {130, 16, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the card itself ----

constexpr engine::Color kBackdrop = engine::Color::Rgb(0xFF0000);
constexpr Rect kTarget{24, 24, 328, 72};

// A red screen with one control that explains blue mana, and the tip.
class HelpTipScreen : public ::testing::Test {
protected:
    HelpTipScreen() {
        tester.engine.RegisterScene(0, [this](engine::Scene& scene) {
            auto& backdrop = scene.Root().Make<engine::Control>("backdrop", Rect{0, 0, 720, 1280});
            backdrop.fill = kBackdrop;
            target = &scene.Root().Make<engine::Control>("target", kTarget);
            tip = &HelpTip::Of(scene);
            tip->Attach(*target, HelpTopics::kBlueMana);
            quiet = &scene.Root().Make<engine::Control>("quiet", Rect{400, 600, 100, 100});
            tip->Attach(*quiet, HelpTip::Topic([] { return std::string(); }));
        });
        tester.engine.OpenScene(0);
        tester.Frame();
    }
    engine::Control& Find(const std::string& id) { return tester.Find(id); }
    engine::Label& Body() { return tester.FindAs<engine::Label>("help/body"); }
    void Hold(engine::Point p) {
        pointer.Press(p);
        for (int i = 0; i < 40; ++i) {
            tester.Frame();
            pointer.Update();
        }
        pointer.Release(p);
    }

    TestEngine tester;
    // Declared after tester because it is built from tester.engine, and members are initialised in
    // the order of their declaration.
    engine::PointerInput pointer{tester.engine};
    engine::Control* target = nullptr;
    engine::Control* quiet = nullptr;
    HelpTip* tip = nullptr;
};

TEST_F(HelpTipScreen, EveryTopicsWordsFitInsideItsCard) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    engine::TextRenderer renderer(tester.log);
    for (const HelpTopic& topic : HelpTopics::All()) {
        SCOPED_TRACE(topic.key);
        // Show is called directly, so each topic is laid out without a hold, and the rectangles
        // below must be read again after each call.
        ASSERT_TRUE(tip->Show(topic.key, *target));
        const Rect card = Find("help/card").ScreenRect();
        const Rect body = Body().ScreenRect();
        const Rect hint = Find("help/hint").ScreenRect();
        EXPECT_TRUE(Inside(card, {0, 0, engine::Scene::kWidth, engine::Scene::kHeight}));
        EXPECT_TRUE(Inside(Find("help/title").ScreenRect(), card));
        EXPECT_TRUE(Inside(body, card));
        EXPECT_TRUE(Inside(hint, card));
        EXPECT_GE(hint.y, body.y + body.h) << "the closing hint lies under the words";
        for (float scale : {1.0f, 2.0f}) PanelChecks::ExpectFits(renderer, Body(), scale);
    }
}

TEST_F(HelpTipScreen, AnEmptyTopicShowsNothingAndTheNextPressClosesTheCard) {
    // The middle of the quiet control, which spans 400 to 500 across and 600 to 700 down; the next
    // hold at (100, 50) falls within kTarget.
    Hold({450, 650});
    EXPECT_FALSE(tip->Shown()) << "an entry with nothing to explain stays quiet";
    Hold({100, 50});
    ASSERT_TRUE(tip->Shown());
    EXPECT_EQ(Find("help/title").Text(), "瑪娜");
    // This point is away from both controls, and the card must already be gone on the press,
    // before the release.
    pointer.Press({600, 1200});
    EXPECT_FALSE(tip->Shown());
    pointer.Release({600, 1200});
}

TEST_F(HelpTipScreen, TheCardIsOpaqueAndHoldsItsWords) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    Hold({100, 50});
    ASSERT_TRUE(tip->Shown());
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::string png = (tester.folder / "tip.png").string();
    ASSERT_TRUE(engine::Screenshot::Save(tester.engine.CurrentScene()->Root(), VORN_SOURCE_CONTENT_DIR, png, tester.log));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded picture may have any pixel layout. RGBA32 fixes the bytes in memory as red,
    // green, blue, alpha on any byte order, which the reader below depends on.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    auto pixel = [shot](int x, int y) {
        // Rows are stepped by pitch, as a surface may pad them beyond four bytes a pixel.
        const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return engine::Color{p[0], p[1], p[2], p[3]};
    };
    auto count = [&](Rect r, auto test) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) n += test(pixel(x, y)) ? 1 : 0;
        return n;
    };
    auto red = [](engine::Color c) { return c.r > 150 && c.g < 90 && c.b < 90; };
    auto bright = [](engine::Color c) { return c.r > 170 && c.g > 170 && c.b > 170; };

    const Rect card = Find("help/card").ScreenRect();
    const float round = Find("help/card").cornerRadius;
    // Pulled in by the corner radius at the sides and by 3 above and below, so the backdrop that
    // rightly shows around the rounded corners is not counted.
    const Rect inside{card.x + round, card.y + 3, card.w - 2 * round, card.h - 6};
    EXPECT_EQ(count(inside, red), 0) << "the red screen shows through the card";
    // Eight pixels in from the left at half height, a spot that must show the card's plain fill;
    // the tolerance of 2 allows for small rounding in drawing.
    const engine::Color edge = pixel(static_cast<int>(card.x + 8), static_cast<int>(card.y + card.h / 2));
    EXPECT_NEAR(edge.r, ScreenStyle::kCard.r, 2);
    EXPECT_NEAR(edge.g, ScreenStyle::kCard.g, 2);
    EXPECT_NEAR(edge.b, ScreenStyle::kCard.b, 2);
    const Rect body = Body().ScreenRect();
    EXPECT_GT(count(body, bright), 1000) << "the words are drawn on the card";
    // A strip 12 high that starts 2 below the card, clear of its blended edge. Every pixel in it
    // must still be red.
    const Rect under{card.x + round, card.y + card.h + 2, card.w - 2 * round, 12};
    EXPECT_EQ(count(under, red), static_cast<int>(under.w) * 12) << "nothing of the card spills under it";
    SDL_FreeSurface(shot);
}

}  // namespace
