#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "engine/Button.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "services/Sfx_manager.h"
#include "support/BattleScreenHost.h"

namespace {

using Handle = engine::AudioDevice::Handle;

constexpr int kActiveSkill = 1003;

struct ActionCase {
    const char* name;
    const char* button;
};
void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

// The real battle screen on the shipped content, a run started from the map and waiting for the
// player's move: a strong, fast player with an active skill in the first slot.
class BattleButtonSound : public ::testing::TestWithParam<ActionCase> {
protected:
    void SetUp() override {
        host.ps->Hp = 1000;
        host.ps->Mp = 1000;
        host.ps->Speed = 1000;   // the player always moves first and waits for a button
        host.ps->Power = 1;      // and no hit ends the fight, whose loot would roll more
        auto* inventory = host.tester.engine.Find<Player_materials>();
        inventory->Skill01 = kActiveSkill;
        inventory->SetMagicMaterials();
        for (int i = 0; i < 50; ++i) {
            host.tester.random.PushLowest();
            host.tester.random.PushFloat(0.85f);
        }
        host.Open(1, 3);
        host.pointer.TapOn(host.Control("map/place-0"));
        host.pointer.TapOn(host.Control("map/explore-0"));
        sfx = host.tester.engine.Find<Sfx_manager>();
    }

    // Runs frames until the button can be tapped, for at most ten seconds.
    bool WaitUntilUsable(engine::Button& button) {
        for (int frame = 0; frame < 600 && !button.Clickable(); ++frame) host.tester.Frame();
        return button.Clickable();
    }

    BattleScreenHost host;
    Sfx_manager* sfx = nullptr;
};

// The click sounds as the finger lifts, before a frame passes; the hit's own sound follows later.
TEST_P(BattleButtonSound, ClicksAtOnceAndTheHitSoundsAfter) {
    ASSERT_NE(sfx, nullptr);
    auto& button = host.As<engine::Button>(GetParam().button);
    ASSERT_TRUE(WaitUntilUsable(button)) << GetParam().button << " never became usable";
    const auto& played = host.tester.audio.Played();
    const std::size_t before = played.size();

    host.pointer.TapOn(button);

    ASSERT_EQ(played.size(), before + 1) << "exactly one sound at the tap";
    EXPECT_EQ(played[before], sfx->buttonClick);
    const auto since = [&] { return played.begin() + static_cast<std::ptrdiff_t>(before); };
    // Up to the hit only: what the rules roll after it is not this test's business.
    int frames = 0;
    for (; frames < 120 && std::find(since(), played.end(), sfx->玩家攻擊) == played.end(); ++frames)
        host.tester.Frame();
    EXPECT_NE(std::find(since(), played.end(), sfx->玩家攻擊), played.end()) << "the hit still sounds";
    EXPECT_GT(frames, 0) << "the hit comes after the swing, not with the click";
    EXPECT_EQ(std::count(since(), played.end(), sfx->buttonClick), 1);
}

INSTANTIATE_TEST_SUITE_P(Actions, BattleButtonSound,
                         ::testing::Values(ActionCase{"Attack", "battle/attack"}, ActionCase{"Skill", "battle/skill1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
