#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/Button.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/FontLocator.h"
#include "engine/Label.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/PointerInput.h"
#include "engine/RandomGenerator.h"
#include "engine/Scene.h"
#include "engine/ScriptRunner.h"
#include "engine/SilentAudioDevice.h"
#include "engine/TextRenderer.h"
#include "screens/GameContext.h"
#include "screens/Screens.h"
#include "screens/TitleScreen.h"
#include "support/SaveFixtures.h"
#include "support/ScriptedHttp.h"
#include "support/ShippedContent.h"
#include "support/TestEngine.h"

// One sweep over every screen and layer the player can reach: each shown text is set with the game's
// font at 1x and 2x output, no smaller than a phone's small text, and must stay inside its label, the
// window and the card it sits on.
namespace {

constexpr const char* kClock = "2026-01-02T10:00:00";
constexpr engine::Rect kWindow{0, 0, engine::Scene::kWidth, engine::Scene::kHeight};
// A phone's small system text (12 sp) in the 720-wide layout: no caption the player reads is smaller.
constexpr float kSmallestFont = 24;

// 艾琳 at that story step, with these members set too.
std::string Player(int gevent = 1, int timeline = 3, engine::JsonObject changes = engine::JsonObject::object()) {
    changes["Gevent"] = gevent;
    changes["Timeline"] = timeline;
    return SaveFixtures::With("player/returning.json", changes);
}
const engine::JsonObject kStrong{{"Hp", 900000}, {"Mp", 90000}, {"Stamina", 9000}, {"Speed", 9000}, {"Power", 90000}, {"Luk", 900}};
const std::string kSkilled = SaveFixtures::Text("inventory/one-skill.json");
const char* const kBurner = R"({"Skill01":1011,"Skill02":0,"Skill03":0,"M1000":1})";
const char* const kCrafter = R"({"Skill01":0,"Skill02":0,"Skill03":0,"M1000":1,"M1204":30,"M1302":30})";

// The shipped content with every web feature given an address, so the title shows all its buttons;
// with `versionUrl` the title waits for the version document.
GameContent WebContent(bool versionUrl) {
    GameContent content = ShippedContent();
    content.settings.feedbackUrl = "https://feedback.invalid/form";
    content.settings.anotherGameUrl = "https://store.invalid/another";
    if (versionUrl) content.settings.versionUrl = "https://version.invalid/version.txt";
    return content;
}

// The whole game on one data folder, headless, with seeded dice, a set clock, scripted web access and
// the script commands a player's taps become.
class SweptGame {
public:
    SweptGame(const std::filesystem::path& folder, const GameContent& content, std::uint32_t seed,
              const std::string& clock)
        : data_(folder.string()), random_(seed), content_(content) {
        clock_.Set(*engine::LocalClock::ParseIso(clock));
        http = &engine_.KeepAlive(std::make_unique<ScriptedHttp>());
        Screens::RegisterAll(game_);
        engine_.OpenScene(TitleScreen::kNumber);
        engine_.Frame(engine::ScriptRunner::kFrame);
    }
    ~SweptGame() { engine_.Quit(); }

    // Runs script lines; the first that fails is kept in `failure`.
    bool Play(const std::string& script) {
        std::istringstream lines(script);
        std::ostringstream out;
        for (std::string line; std::getline(lines, line);)
            if (auto error = runner_.Run(line, out)) {
                failure = line + ": " + *error;
                return false;
            }
        return true;
    }
    bool Shown(const std::string& id) { return runner_.IsShown(id); }
    bool Usable(const std::string& id) {
        const engine::Control* control = engine_.FindControl(id);
        return control && control->IsShown() && control->Interactable();
    }
    // Waits (tapping `action` while it is usable) until one of `wanted` shows.
    bool WaitFor(const std::vector<std::string>& wanted, const std::string& action = "", int looks = 400) {
        for (int look = 0; look < looks; ++look) {
            for (const std::string& id : wanted)
                if (Shown(id)) return true;
            if (!action.empty() && Usable(action)) Play("tap " + action);
            runner_.Wait(0.25);
        }
        failure = wanted.front() + " never showed";
        return false;
    }
    bool UntilUsable(const std::string& id) {
        for (int look = 0; look < 100; ++look) {
            if (Usable(id)) return true;
            runner_.Wait(0.1);
        }
        failure = id + " never became usable";
        return false;
    }
    // Waits in small steps until the control shows a text (a floating number, a state).
    bool UntilText(const std::string& id, double settle) {
        for (int look = 0; look < 200; ++look) {
            const engine::Control* control = engine_.FindControl(id);
            if (control && control->IsShown() && !control->Text().empty()) return Play("wait " + std::to_string(settle));
            runner_.Wait(0.05);
        }
        failure = id + " never showed a text";
        return false;
    }
    // The layers the player sees, bottom first.
    std::vector<engine::Control*> Layers() { return {&engine_.CurrentScene()->Root(), &engine_.Overlay()}; }
    engine::Log& GetLog() { return log_; }

    ScriptedHttp* http = nullptr;
    std::string failure;

private:
    engine::Log log_;
    engine::DataFolder data_;
    engine::RandomGenerator random_;
    engine::LocalClock clock_;
    engine::SilentAudioDevice audio_{false};
    const GameContent& content_;
    engine::Engine engine_{engine::Services{log_, data_, random_, clock_, audio_, VORN_SOURCE_CONTENT_DIR}};
    GameContext game_{engine_, content_};
    engine::PointerInput pointer_{engine_};
    engine::ScriptRunner runner_{engine_, pointer_, nullptr};
};

using Play = std::function<bool(SweptGame&)>;

Play Steps(std::string script, std::string until = "") {
    return [script = std::move(script), until = std::move(until)](SweptGame& g) {
        return g.Play(script) && (until.empty() || g.WaitFor({until}));
    };
}
Play Then(std::vector<Play> parts) {
    return [parts = std::move(parts)](SweptGame& g) {
        for (const Play& part : parts)
            if (!part(g)) return false;
        return true;
    };
}
const Play kToMap = Steps("tap title/enter\nwait 2\ntap home/explore\nwait 2");
const Play kToBattle = Then({kToMap, Steps("tap map/place-0\ntap map/explore-0", "battle/attack")});
Play UntilUsable(std::string id) {
    return [id = std::move(id)](SweptGame& g) { return g.UntilUsable(id); };
}
Play BattleAt(int place, int enemy = 0) {
    return Then({kToMap, Steps("tap map/place-" + std::to_string(place) + "\ntap map/explore-" + std::to_string(enemy)),
                 UntilUsable("battle/attack"), Steps("wait 0.2")});
}
Play TowerBattle(const std::string& icon, const std::string& stage) {
    return Then({kToMap, Steps("tap " + icon + "\nwait 0.3\ntap tower/" + stage), UntilUsable("battle/attack"),
                 Steps("wait 0.2")});
}
const Play kFightToResult = [](SweptGame& g) {
    return g.WaitFor({"battle/normal_but", "battle/go_but"}, "battle/attack", 4000) && g.Play("wait 0.6");
};
Play Hit(const std::string& button) {
    return Then({kToBattle, UntilUsable(button), Steps("tap " + button),
                 [](SweptGame& g) { return g.UntilText("battle/damage_number", 0.1); }});
}
const Play kCraft = Steps("tap title/enter\nwait 2\ntap home/crafting\nwait 2\ntap craft/skip\n"
                          "tap craft/mat-1204\ntap craft/slot-b\ntap craft/mat-1302");
// The title's version check answered with another build's number.
const Play kUpdateOffered = [](SweptGame& g) {
    if (!g.Play("wait 0.2") || g.http->sent.empty()) return false;
    g.http->Answer(0, 200, "2");
    return g.WaitFor({"title/update"});
};

// One state of the game to look at: the save files it starts from, and how it is reached.
struct State {
    const char* name;
    std::map<std::string, std::string> files;
    Play play;
    std::uint32_t seed = 5;
    const char* clock = kClock;
    bool versionUrl = false;
    // An earlier visit on the same folder at `beforeClock` (the offline panel needs one).
    Play before = nullptr;
    const char* beforeClock = kClock;
};

void PrintTo(const State& s, std::ostream* os) { *os << s.name; }

const std::map<std::string, std::string> kPlayer{{"VornStoryPlayerSys.json", Player()}};
std::map<std::string, std::string> With(std::string sys, const char* mtr = nullptr) {
    std::map<std::string, std::string> files{{"VornStoryPlayerSys.json", std::move(sys)}};
    if (mtr) files["VornStoryPlayerMtr.json"] = mtr;
    return files;
}

const State kStates[] = {
    {"Title", {}, Steps("wait 1")},
    {"TitleSettings", {}, Steps("wait 1\ntap title/settings\nwait 0.3", "title/settings_card")},
    {"TitleUpdate", {}, kUpdateOffered, 5, kClock, true},
    {"Feedback", {}, Steps("wait 1\ntap title/feedback\nwait 0.3", "feedback/panel")},
    {"QuitQuestion", {}, Steps("wait 1\nkey back\nwait 0.3", "title/quit_card")},
    {"DamagedSave", {{"VornStoryPlayerSys.json", "garbage {"}}, Steps("wait 0.5", "notice/panel")},
    {"StoryLine", {}, Steps("tap title/enter\nwait 2\ntap story/next\nwait 0.5\ntap story/next\nwait 1")},
    {"StoryChoice", {}, [](SweptGame& g) { return g.Play("tap title/enter\nwait 2") && g.WaitFor({"story/choice-1"}, "story/next", 600); }},
    {"Creation", {}, Steps("tap title/enter\nwait 2\ntap story/skip\ntap story/skip_yes\nwait 0.5", "create/panel")},
    {"Home", kPlayer, Then({Steps("tap title/enter\nwait 2", "home/bubble-1"), Steps("wait 2.5")})},
    {"Training", kPlayer, Steps("tap title/enter\nwait 2\ntap home/training\nwait 0.3", "train/panel")},
    {"Offline", kPlayer, Steps("tap title/enter\nwait 2", "offline/panel"), 5, "2026-01-02T12:00:05", false,
     Steps("tap title/enter\nwait 2\ntap home/training\nwait 0.2\ntap train/buy-3\ntap train/close")},
    {"Souls", kPlayer, Steps("tap title/enter\nwait 2\ntap home/souls\nwait 0.3", "soul/panel")},
    {"CurrencyTip", kPlayer, Steps("tap title/enter\nwait 2\nhold home/redmana_chip", "help/card")},
    {"WorldMap", kPlayer, Then({kToMap, Steps("wait 0.5")})},
    {"PlacePanel", kPlayer, Then({kToMap, Steps("tap map/place-0\nwait 0.3", "map/explore-0")})},
    {"ElementTip", kPlayer, Then({kToMap, Steps("tap map/place-0\nwait 0.3\nhold map/explore-1", "help/card")})},
    {"PlaceWhileBossWaits", {{"VornStoryPlayerSys.json", Player(1, 15)}},
     Then({kToMap, Steps("tap map/place-3\nwait 0.3", "map/tree_hint")})},
    {"SkyTowerCard", {{"VornStoryPlayerSys.json", Player(7, 9)}},
     Then({kToMap, Steps("tap map/skytower\nwait 0.3", "tower/panel")})},
    {"GroundTowerCard", kPlayer, Then({kToMap, Steps("tap map/groundtower\nwait 0.3", "tower/panel")})},
    {"BattleStart", kPlayer, Then({kToBattle, Steps("wait 0.2")})},
    {"FloatingNumber", kPlayer, Hit("battle/attack")},
    {"Skill", With(Player(), kSkilled.c_str()), Hit("battle/skill1")},
    {"SkillCostTip", With(Player(), kSkilled.c_str()), Then({kToBattle, Steps("hold battle/skill1", "help/card")})},
    {"BattleAuto", With(Player(), kSkilled.c_str()), Then({kToBattle, Steps("tap battle/auto\nwait 4")})},
    {"EnemyStates", With(Player(), kBurner),
     Then({BattleAt(0, 2), UntilUsable("battle/skill1"), Steps("tap battle/skill1"),
           [](SweptGame& g) { return g.UntilText("battle/enemy_status", 0.3); }})},
    {"BattleCave", kPlayer, BattleAt(1)},
    {"BattleForest", kPlayer, BattleAt(2)},
    {"BattlePlain", kPlayer, BattleAt(3)},
    {"BattleDesert", kPlayer, BattleAt(4)},
    {"BattleSwamp", kPlayer, BattleAt(5)},
    {"BattleRiver", kPlayer, BattleAt(6)},
    {"ElementTowerBattle", kPlayer, TowerBattle("map/groundtower", "element")},
    {"CrystalTowerBattle", {{"VornStoryPlayerSys.json", Player(7, 9)}}, TowerBattle("map/skytower", "cube")},
    {"BossBattle", {{"VornStoryPlayerSys.json", Player(1, 15)}},
     Then({kToMap, Steps("tap map/boss-1"), UntilUsable("battle/attack"), Steps("wait 0.2")})},
    {"ResultNormal", With(Player(1, 3, kStrong)), Then({kToBattle, kFightToResult})},
    {"ResultBoss", With(Player(1, 15, kStrong)), Then({kToMap, Steps("tap map/boss-1\nwait 0.5"), kFightToResult})},
    {"ElementTowerResult", With(Player(1, 3, kStrong)),
     Then({TowerBattle("map/groundtower", "element"), kFightToResult})},
    {"Advert", With(Player(1, 3, kStrong)),
     Then({kToBattle, kFightToResult, Steps("wait 3\ntap battle/ad\nwait 0.5", "ad/card")}), 20260102},
    {"CraftResult", With(Player(), kCrafter), Then({kCraft, Steps("tap craft/draw1\nwait 3", "craft/result")}), 8},
    {"CraftSummary", With(Player(), kCrafter), Then({kCraft, Steps("tap craft/draw10\nwait 3", "craft/summary")}), 8},
    {"CraftRates", With(Player(), kCrafter), Then({kCraft, Steps("tap craft/rates\nwait 0.3", "craft/rates_panel")})},
    {"SkillBook", With(Player(), kSkilled.c_str()), Steps("tap title/enter\nwait 2\ntap home/book\nwait 2", "book/list")},
};

// ---- The checks ------------------------------------------------------------------------------

struct Ancestry {
    float alpha = 1;                              // the alpha the player sees it with
    std::optional<engine::Rect> clip;             // the view it is seen through, when one clips it
    std::optional<engine::Rect> card;             // the nearest filled box or button under it, inside that view
    std::string cardId;
};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;  // rounding of laid-out widths
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.x + a.w, b.x + b.w) - x), std::max(0.0f, std::min(a.y + a.h, b.y + b.h) - y)};
}

Ancestry AncestryOf(const engine::Control& label) {
    Ancestry a;
    a.alpha = label.alpha;
    for (const engine::Control* c = label.Parent(); c; c = c->Parent()) {
        a.alpha *= c->alpha;
        if (c->clipChildren) a.clip = a.clip ? Intersect(*a.clip, c->ScreenRect()) : c->ScreenRect();
        const bool box = c->fill.a > 0 || c->Kind() == "button";
        if (box && !a.card && !a.clip) {
            a.card = c->ScreenRect();
            a.cardId = c->Id();
        }
    }
    return a;
}

float Offset(engine::Align align, float room, float used) {
    if (align == engine::Align::Center) return (room - used) / 2;
    if (align == engine::Align::End) return room - used;
    return 0;
}

// Everything wrong with one shown label at one scale, each fault a line naming the control and its text.
void CheckLabel(engine::TextRenderer& renderer, const engine::Label& label, const std::string& id, float scale,
                std::vector<std::string>& faults) {
    const std::string text = label.Text();
    if (text.empty()) return;
    const Ancestry a = AncestryOf(label);
    if (a.alpha < 0.05f) return;  // faded out: not seen
    const engine::Rect box = label.ScreenRect();
    if (a.clip && !Overlap(box, *a.clip)) return;  // scrolled out of its view
    auto fault = [&](const std::string& what) {
        faults.push_back(id + " " + engine::ScriptRunner::Quote(text) + ": " + what);
    };

    if (label.FontSize() < kSmallestFont)
        fault("set at " + std::to_string(static_cast<int>(label.FontSize())) + " px, below the smallest " +
              std::to_string(static_cast<int>(kSmallestFont)));

    const engine::TextStyle style = engine::TextStyle::Of(label);
    const auto lines = renderer.Layout(style, scale);
    float widest = 0;
    for (const engine::LaidLine& line : lines) {
        widest = std::max(widest, line.width / scale);
        if (line.width > box.w * scale + 0.5f)
            fault("line " + engine::ScriptRunner::Quote(line.Text()) + " is " + std::to_string(line.width / scale) + " px wide in " +
                  std::to_string(box.w));
    }
    // The ink: the lines a line skip apart, each line's glyphs in the em square centred in its line; the
    // shadow and the font's leading may reach past the box, the glyphs may not.
    engine::TextStyle bare = style;
    bare.shadow = false;
    const float one = renderer.Height(bare, 1, scale) / scale, all = renderer.Height(bare, lines.size(), scale) / scale;
    const float em = label.FontSize(), inkHeight = all - one + em;
    if (inkHeight > box.h + 0.5f)
        fault(std::to_string(lines.size()) + " lines take " + std::to_string(inkHeight) + " px of " +
              std::to_string(box.h));

    const engine::Rect ink{box.x + Offset(label.align, box.w, widest),
                           box.y + Offset(label.verticalAlign, box.h, all) + (one - em) / 2, widest, inkHeight};
    if (!a.clip && !Inside(ink, kWindow)) fault("runs out of the window");
    if (a.card && !Inside(ink, *a.card)) fault("runs out of " + a.cardId);
}

void CheckTree(engine::TextRenderer& renderer, engine::Control& control, float scale, std::vector<std::string>& faults) {
    if (!control.Visible()) return;
    if (auto* label = dynamic_cast<engine::Label*>(&control)) CheckLabel(renderer, *label, label->Id(), scale, faults);
    if (auto* button = dynamic_cast<engine::Button*>(&control))
        CheckLabel(renderer, button->Caption(), button->Id() + " (caption)", scale, faults);
    for (const auto& child : control.Children()) CheckTree(renderer, *child, scale, faults);
}

class ScreenTextFit : public ::testing::TestWithParam<State> {};

TEST_P(ScreenTextFit, EveryShownTextStaysInItsBoxAt1xAnd2x) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    const State& state = GetParam();
    const std::filesystem::path folder = TestEngine::FreshFolder();
    for (const auto& [name, text] : state.files) std::ofstream(folder / name) << text;
    const GameContent content = WebContent(state.versionUrl);
    if (state.before) {
        SweptGame earlier(folder, content, state.seed, state.beforeClock);
        ASSERT_TRUE(state.before(earlier)) << earlier.failure;
    }
    SweptGame game(folder, content, state.seed, state.clock);
    ASSERT_TRUE(state.play(game)) << "could not reach " << state.name << ": " << game.failure;

    engine::TextRenderer renderer(game.GetLog());
    for (float scale : {1.0f, 2.0f}) {
        std::vector<std::string> faults;
        for (engine::Control* layer : game.Layers()) CheckTree(renderer, *layer, scale, faults);
        for (const std::string& f : faults) ADD_FAILURE() << state.name << " at " << scale << "x: " << f;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTextFit, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
