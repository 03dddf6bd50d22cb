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
    int slowAfter = -1;  // after this many turns the enemy's speed drops to slowTo
    float slowTo = 0;
};

class BattleTurnOrder : public ::testing::TestWithParam<OrderCase> {};

// Which side the turn-order step hands the move to: each turn logs its own first line.
char NextTurn(BattleTestScene& scene) {
    scene.tester.lines.clear();
    scene.manager->detectSpeed();
    scene.manager->StopAllSequences();
    const bool player = scene.tester.HasLine("玩家的回合。");
    const bool enemy = scene.tester.HasLine("敵人的回合。");
    if (player == enemy) return '?';
    return player ? 'P' : 'E';
}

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
        order += NextTurn(scene);
    }
    EXPECT_EQ(order, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BattleTurnOrder,
    ::testing::Values(OrderCase{"PlayerFasterTwoToOne", 250, 100, 250, "PPEPPEPPE"},
                      OrderCase{"EqualSpeedsAlternate", 100, 100, 0, "PEPEPE"},
                      OrderCase{"EnemyFasterPlayerStillOpens", 100, 250, 0, "PEEPEEP"},
                      OrderCase{"EnemySlowedBelowThePlayerKeepsGoing", 100, 250, 0, "PEEPEEPPPP", 4, 50}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
