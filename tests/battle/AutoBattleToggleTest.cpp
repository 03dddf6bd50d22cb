#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/AutoBattleSwitch.h"
#include "battle/BattleManager.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/TextRenderer.h"
#include "screens/PanelChecks.h"
#include "support/BattleScreenHost.h"

namespace {

// The real battle screen as a run leaves it: the map and the camp put away, the battle panel up.
class AutoBattleToggle : public ::testing::Test {
protected:
    AutoBattleToggle() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        host.Open(1, 3);
        for (const char* id : {"map/view", "battle/camp"}) host.Control(id).SetVisible(false);
        for (const char* id : {"battle/panel", "battle/scene"}) host.Control(id).SetVisible(true);
    }

    // A finger's press and release on the centre of `id`, found by the pointer as a player's would be.
    void FingerOn(const std::string& id) {
        const engine::Point centre = host.Control(id).ScreenRect().Center();
        host.pointer.Press(centre);
        host.pointer.Release(centre);
    }

    BattleScreenHost host;
};

bool InSubtree(const engine::Control& control, const engine::Control& top) {
    for (const engine::Control* c = &control; c; c = c->Parent())
        if (c == &top) return true;
    return false;
}

void CollectShown(engine::Control& control, std::vector<engine::Control*>& out) {
    if (!control.Visible()) return;
    out.push_back(&control);
    for (const auto& child : control.Children()) CollectShown(*child, out);
}

// The pictures the run's controls lie on: the screen's backdrop and the region's scenery and frame.
bool Layer(const std::string& id) {
    for (const char* layer : {"battle/backdrop", "battle/scene", "battle/scene_world", "battle/scene_frame"})
        if (id == layer) return true;
    return false;
}

class AutoBattleSwitches : public AutoBattleToggle, public testing::WithParamInterface<const char*> {};

TEST_P(AutoBattleSwitches, LiesOnScreenOverNothingElseOfTheRun) {
    engine::Control& toggle = host.Control(GetParam());
    const engine::Rect place = toggle.ScreenRect();
    EXPECT_TRUE(PanelChecks::Inside(place, {0, 0, 720, 1280}));
    std::vector<engine::Control*> shown;
    CollectShown(host.tester.engine.CurrentScene()->Root(), shown);
    for (engine::Control* other : shown) {
        // Its own parts and the layers it stands on are not covered by it.
        if (InSubtree(*other, toggle) || InSubtree(toggle, *other)) continue;
        if (Layer(other->Id())) {
            // Shown in paint order: a layer under the switch must be painted before it.
            const auto at = [&shown](const engine::Control* c) { return std::find(shown.begin(), shown.end(), c); };
            if (PanelChecks::Overlap(place, other->ScreenRect())) {
                EXPECT_LT(at(other), at(&toggle)) << other->Id();
            }
            continue;
        }
        EXPECT_FALSE(PanelChecks::Overlap(place, other->ScreenRect())) << other->Id();
    }
}

INSTANTIATE_TEST_SUITE_P(Battle, AutoBattleSwitches, testing::Values("battle/auto", "battle/speed"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(std::string("battle/").size());
                         });

TEST_F(AutoBattleToggle, AFingerAnywhereOnItFlipsTheKeptSwitchAndItsLook) {
    auto* choice = host.tester.engine.Find<AutoBattleSwitch>();
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->on) << "off until the player turns it on";
    auto& state = host.As<engine::Label>("battle/auto_state");
    EXPECT_EQ(state.Text(), "關");
    const float offX = state.Frame().x;

    FingerOn("battle/auto_state");  // on the knob itself
    EXPECT_TRUE(choice->on);
    EXPECT_EQ(state.Text(), "開");
    EXPECT_GT(state.Frame().x, offX) << "the knob slides to the right";

    FingerOn("battle/auto");
    EXPECT_FALSE(choice->on);
    EXPECT_EQ(state.Text(), "關");
    EXPECT_EQ(state.Frame().x, offX);
}

TEST_F(AutoBattleToggle, TheSpeedSwitchDoublesTheBattlesPaceAndIsKeptForTheRun) {
    auto* choice = host.tester.engine.Find<AutoBattleSwitch>();
    ASSERT_NE(choice, nullptr);
    BattleManager& manager = *host.tester.engine.Find<BattleManager>();
    EXPECT_FALSE(choice->doubleSpeed) << "the battle's own pace until the player asks";
    EXPECT_DOUBLE_EQ(manager.Beat(1).seconds, 1);

    FingerOn("battle/speed");
    EXPECT_TRUE(choice->doubleSpeed);
    EXPECT_DOUBLE_EQ(manager.Beat(1).seconds, 0.5);
    for (engine::Animator* animator : {manager.view.enemy_anim, manager.view.hurt_anim}) EXPECT_EQ(animator->Speed(), 2);
    EXPECT_EQ(host.tester.engine.Time().timeScale, 1) << "the rest of the screen keeps its pace";

    FingerOn("battle/speed");
    EXPECT_FALSE(choice->doubleSpeed);
    EXPECT_DOUBLE_EQ(manager.Beat(1).seconds, 1);
    EXPECT_EQ(manager.view.enemy_anim->Speed(), 1);
}

TEST_F(AutoBattleToggle, ItsWordsFitAtOneAndTwoTimes) {
    engine::TextRenderer renderer(host.tester.log);
    auto& state = host.As<engine::Label>("battle/auto_state");
    for (float scale : {1.0f, 2.0f}) {
        PanelChecks::ExpectFits(renderer, host.As<engine::Button>("battle/auto").Caption(), scale);
        PanelChecks::ExpectFits(renderer, host.As<engine::Button>("battle/speed").Caption(), scale);
        for (const char* word : {"關", "開"}) {
            state.SetText(word);
            PanelChecks::ExpectFits(renderer, state, scale);
        }
    }
}

}  // namespace
