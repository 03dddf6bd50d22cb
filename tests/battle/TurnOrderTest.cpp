/*
 * Sets both speeds and the speed record by hand, then takes one turn after another from the scene
 * and compares the letters with the expected order. In these rows 250 against 100 gives two turns
 * to one, not two and a half.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleTestScene.h"

namespace {

struct OrderCase {
    const char* name;
    float pspeed;
    float espeed;
    float record;        // speedRecord when the first enemy comes
    const char* order;   // P player, E enemy
    // The default -1 matches no turn, so the enemy's speed then stays as it began.
    int slowAfter = -1;  // after this many turns the enemy's speed drops to slowTo
    float slowTo = 0;
};

class BattleTurnOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(BattleTurnOrder, FollowsTheAccumulatedSpeed) {
    const OrderCase& c = GetParam();
    BattleTestScene scene;
    scene.Face(scene.foe);
    BattleManager& m = *scene.manager;
    m.pspeed = c.pspeed;
    m.espeed = c.espeed;
    m.speedRecord = c.record;
    m.getFirstSpeed = false;

    std::string order;
    const std::string expected = c.order;
    for (std::size_t turn = 0; turn < expected.size(); ++turn) {
        if (static_cast<int>(turn) == c.slowAfter) m.espeed = c.slowTo;
        order += scene.NextTurn();
    }
    EXPECT_EQ(order, expected);
}

// In the last row the enemy drops to 50 before the fifth turn, still takes two turns, and only
// then does the player get four in a row.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleTurnOrder,
    ::testing::Values(OrderCase{"PlayerFasterTwoToOne", 250, 100, 250, "PPEPPEPPE"},
                      OrderCase{"EqualSpeedsAlternate", 100, 100, 0, "PEPEPE"},
                      OrderCase{"EnemyFasterPlayerStillOpens", 100, 250, 0, "PEEPEEP"},
                      OrderCase{"EnemySlowedBelowThePlayerKeepsGoing", 100, 250, 0, "PEEPEEPPPP", 4, 50}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
