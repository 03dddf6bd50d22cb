/*
 * Answers a back press by scanning a fixed rule table from the top and acting on the first rule
 * that fits the current screen and its shown layers. Choose only looks; OnBack calls it and then
 * clicks, shows or hides controls found by id through the engine. No state is kept between
 * presses, so the order of the table alone decides which layer wins.
 */
#include "screens/BackNavigation.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "screens/BattleScreen.h"
#include "screens/CraftingScreen.h"
#include "screens/HomeScreen.h"
#include "screens/SkillBookScreen.h"
#include "screens/StoryScreen.h"
#include "screens/TitleScreen.h"

namespace {

using Step = BackNavigation::Step;
constexpr int kAny = BackNavigation::kAnyScreen;

// A press on a choice the player must make (a reward, a name, a tale being told) does nothing, and
// so does one during a run: the map's way home is put away while the run lasts, so no run ends unasked.
const std::vector<BackNavigation::Rule> kRules{
    // Over every screen: the advert, a screen switch under way, the notices.
    {kAny, "ad/card", Step::Tap, {"ad/close"}},
    {kAny, "help/shade", Step::Hide, {}},  // brought over every panel of its screen when it opens
    {kAny, "loading/panel", Step::Nothing, {}},
    {kAny, "notice/panel", Step::Tap, {"notice/ok"}},
    {kAny, "ad/notready", Step::Tap, {"ad/notready_ok"}},
    {kAny, "ad/mana", Step::Tap, {"ad/mana_ok"}},

    {TitleScreen::kNumber, "title/quit", Step::Tap, {"title/quit_no"}},
    {TitleScreen::kNumber, "feedback/panel", Step::Tap, {"feedback/close"}},
    {TitleScreen::kNumber, "title/settings_panel", Step::Tap, {"title/settings_close"}},
    {TitleScreen::kNumber, "", Step::Show, {"title/quit"}},

    {StoryScreen::kNumber, "create/confirm", Step::Tap, {"create/confirm_no"}},
    {StoryScreen::kNumber, "", Step::Nothing, {}},

    {HomeScreen::kNumber, "offline/panel", Step::Nothing, {}},
    {HomeScreen::kNumber, "home/tip", Step::Nothing, {}},
    {HomeScreen::kNumber, "home/jumptime_dialog", Step::Tap, {"home/jumptime_no"}},
    {HomeScreen::kNumber, "train/panel", Step::Tap, {"train/close"}},
    {HomeScreen::kNumber, "soul/panel", Step::Tap, {"soul/close"}},
    {HomeScreen::kNumber, "", Step::Tap, {"home/title"}},

    {BattleScreen::kNumber, "battle/story_next", Step::Nothing, {}},
    {BattleScreen::kNumber, "battle/result", Step::Tap, {"battle/go_but", "battle/normal_but"}},
    {BattleScreen::kNumber, "tower/panel", Step::Tap, {"tower/close"}},
    {BattleScreen::kNumber, "map/panel", Step::Tap, {"map/close"}},
    {BattleScreen::kNumber, "", Step::Tap, {"map/back"}},

    {CraftingScreen::kNumber, "craft/rates_panel", Step::Tap, {"craft/rates_close"}},
    {CraftingScreen::kNumber, "craft/run", Step::Tap, {"craft/summary_close", "craft/continue"}},
    {CraftingScreen::kNumber, "", Step::Tap, {"craft/home"}},

    {SkillBookScreen::kNumber, "", Step::Tap, {"book/home"}},
};

}  // namespace

const std::vector<BackNavigation::Rule>& BackNavigation::Table() { return kRules; }

// An unknown id and a control that is present but not shown both come back as nullptr, so callers
// need one check only.
engine::Control* BackNavigation::Shown(std::string_view id) const {
    engine::Control* found = GetEngine().FindControl(id);
    return found && found->IsShown() ? found : nullptr;
}

// The first match wins. With "craft/run" shown on the crafting screen, its rule is returned before
// the scan reaches that screen's empty-layer rule.
const BackNavigation::Rule* BackNavigation::Choose() const {
    const engine::Scene* scene = GetEngine().CurrentScene();
    if (!scene) return nullptr;
    for (const Rule& rule : kRules) {
        if (rule.screen != kAnyScreen && rule.screen != scene->Number()) continue;
        // An empty layer matches without any lookup, so a screen's own step has to stay below its
        // layers; a rule placed after it would not be reached.
        if (rule.layer.empty() || Shown(rule.layer)) return &rule;
    }
    return nullptr;
}

// Returns false only when there is no scene or no rule fits. A matched rule counts as handled even
// if none of its controls could be used.
bool BackNavigation::OnBack() {
    const Rule* rule = Choose();
    if (!rule) return false;
    // Choose has just found this layer shown, so the lookup is not null here. That holds only
    // while Hide rules name a layer.
    if (rule->step == Step::Hide) Shown(rule->layer)->SetVisible(false);
    // Nothing and Hide rules pass through here without effect because their control lists are
    // empty; the loop itself does not test for them.
    for (std::string_view id : rule->controls) {
        // The panel to show is still hidden, so it is looked up directly: Shown would return
        // nullptr for it.
        if (rule->step == Step::Show) {
            if (engine::Control* panel = GetEngine().FindControl(id)) panel->SetVisible(true);
            break;
        }
        // One press clicks one button. For "battle/result", "battle/go_but" is tried first, and
        // "battle/normal_but" gets the click when the former is not shown.
        if (auto* button = dynamic_cast<engine::Button*>(Shown(id))) {
            button->Click();
            break;
        }
    }
    return true;
}
