#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/BattleTestScene.h"

namespace {

// One press of the normal attack, run to its end, with 100 proficiency against a sturdy enemy.
struct StrikeCase {
    const char* name;
    float mp;
    float maxMp;                // the combatant's MaxMp, the base of the 2 % rest
    std::array<int, 3> slots;   // equipped skill ids, 0 for empty
    // Also the number of spreads queued, so it has to match what the slots and the MP allow.
    int strikes;
    float mpAfter;
    // True when MP drops below 1 before all strikes are made, not when the last strike uses it up.
    bool runsShort;             // "魔力不足，攻擊結束。"
    // The number in brackets is the MP after the rest, not the gain: 0.5 + 2 % of 200 = 4.5.
    const char* rest;           // the rest line, or "" for none
};

// gtest builds a new fixture for each test, so MP, queued draws and log lines do not carry over.
// The TEST_F cases below have no parameter and must not call GetParam.
class BattleStrike : public ::testing::TestWithParam<StrikeCase> {
protected:
    void SetUp() override {
        scene.Face(scene.foe);
        scene.PlayerAlwaysFaster();
        scene.player->熟練度魔法威力 = 100;
    }
    // The damage spread of one strike, at its low end: 100 × 0.5 × 0.85 × 10 = 425.
    void PushStrike() { scene.tester.random.PushFloat(0.85f); }
    BattleTestScene scene;
};

TEST_P(BattleStrike, PaysEachStrikeAndRestsBelowOneStrikesCost) {
    const StrikeCase& c = GetParam();
    BattleManager& m = *scene.manager;
    for (int i = 0; i < 3; ++i) scene.Equip(i, c.slots[static_cast<std::size_t>(i)]);
    scene.player->MaxMp = c.maxMp;
    m.PlayerMaxMp = c.maxMp;
    m.PlayerCurrentMp = c.mp;
    for (int i = 0; i < c.strikes; ++i) PushStrike();
    m.CheckMultipleHit();
    m.AttackButtonClicked(0);
    scene.tester.Run(2);

    EXPECT_EQ(scene.LogCount("</color>對敵人造成了<color=#FF8F59>425</color>傷害"), c.strikes);
    EXPECT_FLOAT_EQ(m.enemyCurrentHp, 1'000'000.0f - 425.0f * static_cast<float>(c.strikes));
    EXPECT_FLOAT_EQ(m.PlayerCurrentMp, c.mpAfter);
    EXPECT_EQ(scene.LogCount("魔力不足，攻擊結束。"), c.runsShort ? 1 : 0);
    if (*c.rest) EXPECT_EQ(scene.LogCount(c.rest), 1);
    else EXPECT_EQ(scene.LogCount("休息恢復了"), 0);
    EXPECT_TRUE(m.view.playerActionButton[0]->Interactable()) << "the next turn is the player's again";
}

// SplitComboRunsShortOfMp: 1.5 MP pays one strike, the 0.5 left is too little for the second, and
// with MaxMp 0 the rest adds nothing, so 0.5 remains. In the last row the skill in the second slot
// overrides the combo in the first, giving one strike.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleStrike,
    ::testing::Values(
        StrikeCase{"PlentyOfMp", 50, 200, {0, 0, 0}, 1, 49, false, ""},
        StrikeCase{"OneMpLeftPaysThenRests", 1, 200, {0, 0, 0}, 1, 4, false,
                   "魔力不足，休息恢復了<color=#46A3FF> 2%(4)</color>MP。"},
        StrikeCase{"LessThanOneStrikeRestsAsWell", 0.5f, 200, {0, 0, 0}, 0, 4.5f, true,
                   "魔力不足，休息恢復了<color=#46A3FF> 2%(4.5)</color>MP。"},
        StrikeCase{"SplitComboStrikesTwice", 50, 200, {BattleTestScene::kSplitCombo, 0, 0}, 2, 48, false, ""},
        StrikeCase{"SplitComboRunsShortOfMp", 1.5f, 0, {0, 0, BattleTestScene::kSplitCombo}, 1, 0.5f, true,
                   "魔力不足，休息恢復了<color=#46A3FF> 2%(0.5)</color>MP。"},
        StrikeCase{"LastOccupiedSlotDecidesTheCount", 50, 200,
                   {BattleTestScene::kSplitCombo, BattleTestScene::kElementless, 0}, 1, 49, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A strike does 425 to an enemy with 300 HP, so the first one kills. The second is still paid and
// logged, 10 - 2 = 8 MP, but must not count as another victory.
TEST_F(BattleStrike, AFirstStrikeThatKillsLeavesTheSecondPaidAndOneVictory) {
    BattleManager& m = *scene.manager;
    EnemyCreate weak = scene.foe;
    weak.enemyHp = 300;
    scene.Face(weak);
    std::vector<EnemyCreate> set{weak};
    // The manager holds a pointer to this local vector, which therefore has to live until the last
    // Run. Its single entry makes the next enemy another one with 300 HP.
    m.enemies = &set;
    scene.player->反應施法速度 = 1'000'000;  // the next enemy's first turn is the player's
    scene.Equip(0, BattleTestScene::kSplitCombo);
    m.PlayerCurrentMp = 10;
    PushStrike();
    scene.tester.random.PushFloat(100);  // the fallen enemy's mana, drawn as it falls
    scene.tester.random.PushInt(0);      // no loot
    PushStrike();
    m.CheckMultipleHit();
    m.AttackButtonClicked(0);
    scene.tester.Run(1.5);

    EXPECT_EQ(scene.LogCount("對敵人造成了"), 2);
    EXPECT_FLOAT_EQ(m.PlayerCurrentMp, 8);
    EXPECT_EQ(m.CurrentBattle, 2) << "the victory moves the run on once";
    EXPECT_TRUE(m.enemyrefinding);
    scene.tester.Run(3);
    EXPECT_EQ(scene.LogCount("敵人被打倒了。"), 1);
    EXPECT_EQ(scene.LogCount("遭遇敵人"), 1);
    EXPECT_EQ(m.CurrentBattle, 2);
    EXPECT_EQ(m.manaCounting, 100);
    EXPECT_FLOAT_EQ(m.enemyCurrentHp, 300) << "the next enemy stands";
}

TEST_F(BattleStrike, OverspeedOffersOnlyTheNormalAttackAndCountsItsUse) {
    BattleManager& m = *scene.manager;
    scene.Equip(0, BattleTestScene::kFireArrow);
    m.PlayerCurrentMp = 100;
    m.PlayerMaxMp = 100;
    scene.player->超速 = 2;
    m.StartSequence(m.PlayerTurn());
    EXPECT_EQ(scene.player->超速, 2) << "the turn's countdown leaves overspeed alone";
    EXPECT_TRUE(m.view.playerActionButton[0]->Interactable());
    for (std::size_t k = 1; k < 4; ++k) EXPECT_FALSE(m.view.playerActionButton[k]->Interactable()) << k;
    m.AttackButtonClicked(0);
    EXPECT_EQ(scene.player->超速, 1);
    // While the strikes run (and in the enemy's turn) nothing can be pressed, overspeed or not.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_FALSE(m.view.playerActionButton[k]->Interactable()) << k;
}

TEST_F(BattleStrike, AnActiveSkillIsOfferedOnlyAboveOneStrikesCost) {
    BattleManager& m = *scene.manager;
    scene.Equip(1, BattleTestScene::kFireArrow);  // costs 10
    scene.Equip(2, BattleTestScene::kSplitCombo);  // a passive is never pressed
    m.PlayerMaxMp = 100;
    m.PlayerCurrentMp = 10;
    m.playerButtonSet(true);
    EXPECT_TRUE(m.view.playerActionButton[0]->Interactable());
    EXPECT_FALSE(m.view.playerActionButton[1]->Interactable()) << "empty slot";
    EXPECT_FALSE(m.view.playerActionButton[2]->Interactable()) << "MP equal to the cost";
    EXPECT_FALSE(m.view.playerActionButton[3]->Interactable()) << "passive";
    m.PlayerCurrentMp = 10.5f;
    m.playerButtonSet(true);
    EXPECT_TRUE(m.view.playerActionButton[2]->Interactable());
}

// The slots are counted from 1 here, so 0 and 4 lie just outside and must neither start a sequence
// nor take MP. A valid press takes its cost of 10 at once.
TEST_F(BattleStrike, SlotButtonFourDoesNothing) {
    BattleManager& m = *scene.manager;
    for (int i = 0; i < 3; ++i) scene.Equip(i, BattleTestScene::kFireArrow);
    m.PlayerCurrentMp = 100;
    const std::size_t running = m.RunningSequences();
    m.ClickButtonActiveSkill(4);
    m.ClickButtonActiveSkill(0);
    EXPECT_EQ(m.RunningSequences(), running);
    EXPECT_FLOAT_EQ(m.PlayerCurrentMp, 100);
    m.ClickButtonActiveSkill(2);
    EXPECT_EQ(m.RunningSequences(), running + 1) << "a real slot strikes";
    EXPECT_FLOAT_EQ(m.PlayerCurrentMp, 90);
}

// One MP pays the first of two strikes, which kills; the attack then stops for want of MP. The
// victory has to be noticed on this early way out too.
TEST_F(BattleStrike, AnAttackCutShortByMpStillBeatsAFallenEnemy) {
    BattleManager& m = *scene.manager;
    EnemyCreate weak = scene.foe;
    weak.enemyHp = 300;
    scene.Face(weak);
    m.MaxbattleSc = 2;
    scene.Equip(0, BattleTestScene::kSplitCombo);
    scene.player->MaxMp = 0;
    m.PlayerCurrentMp = 1;
    PushStrike();
    scene.tester.random.PushFloat(100);  // the fallen enemy's mana
    scene.tester.random.PushInt(0);      // no loot
    m.CheckMultipleHit();
    m.AttackButtonClicked(0);
    scene.tester.Run(1.5);
    EXPECT_EQ(scene.LogCount("魔力不足，攻擊結束。"), 1);
    EXPECT_EQ(m.CurrentBattle, 2);
    EXPECT_TRUE(m.enemyrefinding);
}

// The HP is lifted from -5 to 0 and the other sequences stop. The one left settles the run about
// three seconds later.
TEST_F(BattleStrike, ThePlayersFallEndsTheRun) {
    BattleManager& m = *scene.manager;
    m.playerCurrentHp = -5;
    m.renewBattleState();
    EXPECT_FLOAT_EQ(m.playerCurrentHp, 0);
    EXPECT_TRUE(m.end_game_state);
    EXPECT_EQ(m.RunningSequences(), 1u) << "only the end of the run is left";
    scene.tester.Run(3.2);
    EXPECT_EQ(scene.LogCount("受了重傷，探索結束。"), 1);
    EXPECT_EQ(scene.ps->Timeline, 1) << "an ordinary run lost still settles";
}

}  // namespace
