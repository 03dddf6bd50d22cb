#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/BattleTestScene.h"

namespace {

using A = BattleManager::Abnormal;

// A battle against the test enemy (1,000,000 HP, speed 10) with the two status labels in place and
// the player at 1000 / 1000 HP.
class AbnormalStates : public ::testing::Test {
protected:
    AbnormalStates() {
        scene.Face(scene.foe);
        m.playerMaxHp = m.playerCurrentHp = 1000;
    }
    std::string EnemyStatus() const { return m.view.abnormalText->Text(); }
    std::string PlayerStatus() const { return m.view.playerAbnormalText->Text(); }
    std::string HpText() const { return m.view.playerHptext->Text(); }

    // scene must stay declared before m and player: members are initialised in declaration order,
    // and both references are taken from it.
    BattleTestScene scene;
    BattleManager& m = *scene.manager;
    Player_battleScene& player = *scene.player;
};

// ---- infliction ----

TEST_F(AbnormalStates, InflictionAddsTurnsAndNamesTheStateWithoutCheckingIt) {
    // The starting 4 shows that turns are added and not replaced: 4 + 3 = 7. State indexes run
    // from 0 to 11, so -1 and 12 lie just outside and must not even leave a log line.
    m.enemy.灼燒 = 4;
    m.異常賦予判定(A::灼燒, 3);
    m.異常賦予判定(A::呼吸困難, 1);
    m.異常賦予判定(A::沉睡, 2);
    m.異常賦予判定(-1, 5);
    m.異常賦予判定(12, 5);
    EXPECT_EQ(m.enemy.灼燒, 7);
    EXPECT_EQ(m.enemy.呼吸困難, 1);
    EXPECT_EQ(m.enemy.沉睡, 2);
    EXPECT_EQ(scene.Log(), (std::vector<std::string>{"賦予敵人 灼燒(3回)", "賦予敵人 呼吸困難(1回)", "賦予敵人 沉睡(2回)"}));
}

TEST_F(AbnormalStates, GivingAStateByNumberAddsOneTurnMoreAndWritesNothing) {
    // The number is one above the state's index, and the counter gains the turns plus one: 1 with
    // 0 turns gives State(0) = 1, and 12 with 2 turns gives State(11) = 3. The sum 1 + 3 = 4 would
    // expose a stray write to another counter.
    m.賦予異常狀態(1, 0);
    m.賦予異常狀態(12, 2);
    m.賦予異常狀態(0, 5);
    m.賦予異常狀態(13, 5);
    EXPECT_EQ(m.enemy.呼吸困難, 1);
    EXPECT_EQ(m.enemy.沉睡, 3);
    int total = 0;
    for (int i = 0; i < Enemy_battleScene::kStateCount; ++i) total += m.enemy.State(i);
    EXPECT_EQ(total, 4) << "numbers outside 1..12 change nothing";
    EXPECT_TRUE(scene.Log().empty());
}

TEST_F(AbnormalStates, TheScreensBreathAndFireShowOnTheNameLine) {
    m.enemyGetAbnormalState();
    EXPECT_EQ(m.enemy.呼吸困難, 1);
    EXPECT_EQ(m.enemy.灼燒, 1);
    EXPECT_EQ(scene.tips->view.EnemyName->Text(), "測試史萊姆【呼吸困難】【灼燒】");
}

// ---- the enemy status text ----

TEST_F(AbnormalStates, EnemyStatusListsActiveStatesInDisplayOrder) {
    // Each state gets its index plus one as turns, so a number in the text tells which counter it
    // came from. The text has its own order, with sleep (12) between slowing (7) and pollution
    // (8). 凍傷 would show 5; set to zero, it must get no line at all.
    for (int i = 0; i < Enemy_battleScene::kStateCount; ++i) m.enemy.State(i) = i + 1;
    m.enemy.凍傷 = 0;
    m.AbnormalTextCheck();
    EXPECT_EQ(EnemyStatus(),
              "呼吸困難【1回合】\n拘束【2回合】\n潮濕【6回合】\n緩速【7回合】\n沉睡【12回合】\n污染【8回合】\n"
              "灼燒【3回合】\n流血【4回合】\n割傷【9回合】\n聖蝕【10回合】\n弱化【11回合】\n");
}

TEST_F(AbnormalStates, AFallenEnemyHasNoStatusAndAFallenBossMovesTheStory) {
    m.enemy.拘束 = 2;
    m.AbnormalTextCheck();
    // The text has to be filled first, or finding it empty at the end would prove nothing.
    ASSERT_FALSE(EnemyStatus().empty());
    // A second enemy is faced to reach the boss case: a fallen BOSS with HardId 10 is expected to
    // leave Gevent at 4. Binding is set again after Face so that there is a state to clear.
    EnemyCreate boss = scene.foe;
    boss.myState = enemyState::BOSS;
    boss.HardId = 10;
    scene.Face(boss);
    m.enemy.拘束 = 2;
    m.enemyCurrentHp = 0;
    m.enemy.currentHp = 0;
    // Old lines are dropped so that the message found below can only come from this check.
    scene.tester.lines.clear();
    m.AbnormalTextCheck();
    EXPECT_EQ(EnemyStatus(), "");
    EXPECT_TRUE(scene.tester.HasLine("敵人異常狀態清空"));
    EXPECT_EQ(scene.ps->Gevent, 4);
}

// ---- start and end of the enemy's turn ----

struct FirstCase {
    const char* name;
    // State index, or -1 for an enemy that has only the holy erosion added in the test.
    int index;
    // Expected result: 0 when the enemy loses its turn, 1 when it may act.
    float multiplehit;
};
class EnemyTurnStart : public AbnormalStates, public ::testing::WithParamInterface<FirstCase> {};

TEST_P(EnemyTurnStart, OnlyBreathBondsAndSleepStopTheEnemy) {
    const FirstCase& c = GetParam();
    // 0.5 is neither of the expected results, so a check that did not write multiplehit would fail
    // in every row.
    m.enemy.multiplehit = 0.5f;
    if (c.index >= 0) m.enemy.State(c.index) = 1;
    // Added and not assigned, because the HolyErosion row already holds 1: there 1 + 2 = 3 drops
    // to 2, while in the other rows 2 drops to 1.
    m.enemy.聖蝕 += 2;
    m.CheckEnemyStateFirst();
    EXPECT_FLOAT_EQ(m.enemy.multiplehit, c.multiplehit);
    EXPECT_EQ(m.enemy.聖蝕, c.index == A::聖蝕 ? 2 : 1) << "holy erosion counts down at the start";
    if (c.index >= 0 && c.index != A::聖蝕) {
        EXPECT_EQ(m.enemy.State(c.index), 1) << "nothing else counts down here";
    }
}

INSTANTIATE_TEST_SUITE_P(States, EnemyTurnStart,
                         ::testing::Values(FirstCase{"None", -1, 1}, FirstCase{"Breathless", A::呼吸困難, 0},
                                           FirstCase{"Bound", A::拘束, 0}, FirstCase{"Asleep", A::沉睡, 0},
                                           FirstCase{"Burning", A::灼燒, 1}, FirstCase{"Soaked", A::潮濕, 1},
                                           FirstCase{"HolyErosion", A::聖蝕, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WoundCase {
    const char* name;
    std::array<int, 3> before;  // 灼燒, 流血, 凍傷
    std::array<int, 3> after;
    // 100,000 is a tenth of the 1,000,000 maximum, the same for one wound as for three.
    float lost;
};
class EnemyTurnWounds : public AbnormalStates, public ::testing::WithParamInterface<WoundCase> {};

TEST_P(EnemyTurnWounds, CostATenthOfTheMaximumOnceATurn) {
    const WoundCase& c = GetParam();
    m.enemy.灼燒 = c.before[0];
    m.enemy.流血 = c.before[1];
    m.enemy.凍傷 = c.before[2];
    // Each wound loses a turn but the damage is taken once: AllThree goes from 1, 1, 1 to 0, 0, 0
    // and costs 100,000, not 300,000. A wound in its last turn still hurts.
    m.EnemyEndTurnAbnormal();
    EXPECT_EQ((std::array<int, 3>{m.enemy.灼燒, m.enemy.流血, m.enemy.凍傷}), c.after);
    EXPECT_FLOAT_EQ(m.enemyCurrentHp, 1'000'000 - c.lost);
    // The manager and the enemy each hold the current HP, and both values must fall together.
    EXPECT_FLOAT_EQ(m.enemy.currentHp, m.enemyCurrentHp);
    if (c.lost > 0) EXPECT_EQ(scene.Log(), std::vector<std::string>{"敵人損失 100000 生命"});
    else EXPECT_TRUE(scene.Log().empty());
}

INSTANTIATE_TEST_SUITE_P(Wounds, EnemyTurnWounds,
                         ::testing::Values(WoundCase{"BurnAndBleed", {3, 2, 0}, {2, 1, 0}, 100000},
                                           WoundCase{"AllThree", {1, 1, 1}, {0, 0, 0}, 100000},
                                           WoundCase{"FrostbiteAlone", {0, 0, 2}, {0, 0, 1}, 100000},
                                           WoundCase{"None", {0, 0, 0}, {0, 0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AbnormalStates, EndOfTurnCountsDownTheTurnBoundStatesOnly) {
    // Starting at 2 tells three outcomes apart: 1 for a counter that ran down, 2 for one left
    // alone and 0 for one wiped.
    for (int i = 0; i < Enemy_battleScene::kStateCount; ++i) m.enemy.State(i) = 2;
    m.CheckEnemyState();
    std::array<int, Enemy_battleScene::kStateCount> left{};
    for (int i = 0; i < Enemy_battleScene::kStateCount; ++i) left[static_cast<std::size_t>(i)] = m.enemy.State(i);
    // Breath, bonds, sleep and both slowing states lose a turn; the others count down by their own rules.
    EXPECT_EQ(left, (std::array<int, 12>{1, 1, 2, 2, 2, 1, 1, 2, 2, 2, 2, 1}));
}

// Slowing through a tower battle: the template runs at 200, this battle's enemy at 700.
struct SlowCase {
    const char* name;
    int soaked;
    int slowed;
    // One entry longer than the larger counter: three soaked turns give 140 three times, and the
    // fourth call brings back 700.
    std::vector<float> speeds;  // the enemy's speed after each of its turns
};
class EnemySlowing : public AbnormalStates, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(EnemySlowing, SlowsForItsTurnsThenGivesBackTheBattlesSpeed) {
    const SlowCase& c = GetParam();
    EnemyCreate keeper = scene.foe;
    keeper.enemyName = "初階元素管理者";
    keeper.enemySpeed = 200;
    // Stage and battle number have to be in place before Face, because the raised speed is already
    // expected right after it.
    m.Special_stage = true;
    m.CurrentBattle = 10;
    scene.Face(keeper);
    ASSERT_FLOAT_EQ(m.enemy.speed, 700) << "200 + 200 x 10 / 10 + 30 x 10";
    m.enemy.潮濕 = c.soaked;
    m.enemy.緩速 = c.slowed;
    std::vector<float> speeds;
    for (std::size_t turn = 0; turn < c.speeds.size(); ++turn) {
        // Soaking gives 140 and slowing 120. In BothTheSlowerWins the counters 1 and 2 give 120,
        // then 120 again from slowing alone, then 700. The speed must return to this battle's 700
        // and not to the template's 200.
        m.CheckEnemyState();
        speeds.push_back(m.enemy.speed);
    }
    EXPECT_EQ(speeds, c.speeds);
    m.renewBattleState();
    EXPECT_FLOAT_EQ(m.espeed, c.speeds.back()) << "the turn order takes the speed at the refresh";
}

INSTANTIATE_TEST_SUITE_P(Slowing, EnemySlowing,
                         ::testing::Values(SlowCase{"SoakedThreeTurns", 3, 0, {140, 140, 140, 700}},
                                           SlowCase{"SlowedOneTurn", 0, 1, {120, 700}},
                                           SlowCase{"BothTheSlowerWins", 1, 2, {120, 120, 700}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- shields ----

struct ShieldCase {
    const char* name;
    std::vector<std::pair<int, int>> raised;  // (size, turns) in order
    float wornTo;                             // shieldValue before the last raise; < 0: untouched
    std::array<int, 3> counters;
    std::array<float, 3> points;
    // Sum of the points of the sizes that are up.
    float shield;
};
class ShieldRaise : public AbnormalStates, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldRaise, RefillsToEverySizeThatIsUp) {
    const ShieldCase& c = GetParam();
    for (std::size_t i = 0; i < c.raised.size(); ++i) {
        // Wear is applied just before the last raise to show that raising refills the whole
        // shield: a large one worn to 120 plus a new small one gives 300 + 4000 = 4300, not 420.
        if (i + 1 == c.raised.size() && c.wornTo >= 0) m.shieldValue = c.wornTo;
        m.RenewSheld(c.raised[i].first, c.raised[i].second);
    }
    EXPECT_EQ((std::array<int, 3>{player.護盾小, player.護盾中, player.護盾大}), c.counters);
    EXPECT_EQ((std::array<float, 3>{m.shieldsmallvalue, m.shieldmidvalue, m.shieldbigvalue}), c.points);
    EXPECT_FLOAT_EQ(m.shieldValue, c.shield);
}

// Sizes 0, 1 and 2 are worth 300, 1000 and 4000 points. Raising a size again sets its turns and
// does not add them: 3 and then 1 leaves 1. Size 3 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ShieldRaise,
    ::testing::Values(ShieldCase{"Small", {{0, 2}}, -1, {2, 0, 0}, {300, 0, 0}, 300},
                      ShieldCase{"Medium", {{1, 2}}, -1, {0, 2, 0}, {0, 1000, 0}, 1000},
                      ShieldCase{"Large", {{2, 3}}, -1, {0, 0, 3}, {0, 0, 4000}, 4000},
                      ShieldCase{"SmallOverAWornLarge", {{2, 2}, {0, 2}}, 120, {2, 0, 2}, {300, 0, 4000}, 4300},
                      ShieldCase{"AgainRefillsAndSetsTheTurns", {{1, 3}, {1, 1}}, 5, {0, 1, 0}, {0, 1000, 0}, 1000},
                      ShieldCase{"NoSuchSize", {{3, 2}}, -1, {0, 0, 0}, {0, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AbnormalStates, AFreshLargeShieldShowsInBothTexts) {
    m.RenewSheld(2, 2);
    EXPECT_EQ(PlayerStatus(), "護盾大【2回合】");
    EXPECT_EQ(HpText(), "1,000 / 1,000(4,000)");
}

TEST_F(AbnormalStates, ALargeShieldRunningOutFirstLeavesTheSmallOnesPoints) {
    m.RenewSheld(2, 1);
    m.RenewSheld(0, 2);
    ASSERT_FLOAT_EQ(m.shieldValue, 4300);
    m.PlayerFirstTurnAbnormal();
    m.PAbnormalTextCheck();
    EXPECT_FLOAT_EQ(m.shieldValue, 300);
    EXPECT_FLOAT_EQ(m.shieldbigvalue, 0);
    EXPECT_EQ(PlayerStatus(), "護盾小【1回合】");
    EXPECT_EQ(HpText(), "1,000 / 1,000(300)");
    m.PlayerFirstTurnAbnormal();
    m.PAbnormalTextCheck();
    EXPECT_FLOAT_EQ(m.shieldValue, 0);
    EXPECT_FLOAT_EQ(m.shieldsmallvalue, 0);
    EXPECT_EQ(PlayerStatus(), "");
    EXPECT_EQ(HpText(), "1,000 / 1,000");
}

struct TrimCase {
    const char* name;
    std::array<int, 3> counters;
    float before;
    float after;
};
class ShieldTrim : public AbnormalStates, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(ShieldTrim, ALoneShieldHoldsAtMostItsOwnSize) {
    const TrimCase& c = GetParam();
    // Counters are set directly and not through RenewSheld, so that the points can start at any
    // value, even above the size.
    player.護盾小 = c.counters[0];
    player.護盾中 = c.counters[1];
    player.護盾大 = c.counters[2];
    m.shieldValue = c.before;
    m.PAbnormalTextCheck();
    EXPECT_FLOAT_EQ(m.shieldValue, c.after);
}

// A single size that is up caps the points: 1000 becomes 300, but 120 stays 120. Two sizes skip
// the cap, even at 5000 against 300 + 1000. With no size up, leftover points fall to 0.
INSTANTIATE_TEST_SUITE_P(Trims, ShieldTrim,
                         ::testing::Values(TrimCase{"SmallAlone", {1, 0, 0}, 1000, 300},
                                           TrimCase{"MediumAlone", {0, 2, 0}, 4000, 1000},
                                           TrimCase{"LargeAlone", {0, 0, 1}, 5000, 4000},
                                           TrimCase{"LoneWornShieldKeepsItsPoints", {1, 0, 0}, 120, 120},
                                           TrimCase{"TwoSizesUpNoTrim", {1, 1, 0}, 5000, 5000},
                                           TrimCase{"NoneUpNoShield", {0, 0, 0}, 900, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AbnormalStates, AShieldWornBelowZeroIsNotShown) {
    m.RenewSheld(1, 2);
    m.shieldValue = -70;
    m.PAbnormalTextCheck();
    EXPECT_EQ(HpText(), "1,000 / 1,000");
    EXPECT_EQ(PlayerStatus(), "護盾中【2回合】");
}

// ---- the player's buffs ----

TEST_F(AbnormalStates, PlayerStatusListsEveryActiveBuffInOrder) {
    // All ten buffs are active together, so one string fixes their order and the lack of line
    // breaks, which the enemy's list does have.
    player.過熱 = 2;
    player.風速 = 1;
    player.呼吸困難 = 1;
    player.護盾小 = 1;
    player.護盾中 = 2;
    player.護盾大 = 3;
    player.光能 = 1;
    player.超速 = 2;
    player.光靈 = 2;
    player.搶奪 = 1;
    m.PAbnormalTextCheck();
    EXPECT_EQ(PlayerStatus(),
              "過熱【2回合】風速【1回合】呼吸困難【1回合】護盾小【1回合】護盾中【2回合】護盾大【3回合】"
              "光能【1回合】超速【2回合】光靈【2回合】搶奪【1回合】");
}

struct WindCase {
    const char* name;
    int wind;
    float rate;
    // Who acts in the first three turns, P for the player and E for the enemy.
    const char* order;
};
class WindSpeed : public AbnormalStates, public ::testing::WithParamInterface<WindCase> {};

TEST_P(WindSpeed, LiftsThePlayersSpeedInTheTurnOrder) {
    const WindCase& c = GetParam();
    player.風速 = c.wind;
    scene.tester.lines.clear();
    m.PlayerAbnormalEndTurnCheck();
    EXPECT_FLOAT_EQ(m.pspeedrate, c.rate);
    EXPECT_EQ(scene.tester.HasLine("風速，速度提高。"), c.wind > 0);
    // The end-of-turn check has to set the rate before turns are drawn. Fixed speeds and a cleared
    // record start the order afresh: 100 against 60 alternates as PEP, and the rate 1.3 gives the
    // player a second turn before the enemy's first.
    m.pspeed = 100;
    m.espeed = 60;
    m.speedRecord = 0;
    m.getFirstSpeed = false;
    std::string order;
    for (int turn = 0; turn < 3; ++turn) order += scene.NextTurn();
    EXPECT_EQ(order, c.order);
}

INSTANTIATE_TEST_SUITE_P(Wind, WindSpeed,
                         ::testing::Values(WindCase{"Calm", 0, 1, "PEP"}, WindCase{"WindSpeed", 2, 1.3f, "PPE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
