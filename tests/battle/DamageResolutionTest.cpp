#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/BattleTestScene.h"

namespace {

// Floats hold whole numbers exactly up to 16,777,216, so subtracting from this value loses no
// points.
constexpr float kStartHp = 1'000'000;

class BattleDamageTest : public ::testing::Test {
protected:
    // A fresh enemy of that element and defence, at full HP.
    void Against(enemyState element, float defend = 0, const char* name = "測試史萊姆") {
        // Works on a copy, so the scene's own template keeps its values for the next call.
        EnemyCreate foe = scene.foe;
        foe.myState = element;
        foe.defend = defend;
        foe.enemyName = name;
        foe.enemyHp = kStartHp;
        scene.Face(foe);
    }
    // The loss since Against, over all hits. HP may go below zero: the keeper case for battle 10
    // expects 1,699,800 out of 1,000,000, so a clamp at zero would break these tests.
    float Dealt() const { return kStartHp - scene.manager->enemyCurrentHp; }
    // The empty check is needed because back() on an empty vector is undefined.
    std::string LastLine() const { return scene.Log().empty() ? "" : scene.Log().back(); }

    BattleTestScene scene;
};

// ---- the element matchup and its words ----

struct MatchupCase {
    const char* name;
    enemyState enemy;
    magicState attack;
    int cut;          // the enemy's 割傷 before the hit
    int holy;         // the enemy's 聖蝕 before the hit
    int fireArrows;   // slots holding 1010
    float dealt;      // of a raw 1000, truncated after the single-precision products
    const char* shown;
    const char* word;
    int cutAfter;
    int holyAfter;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from BattleDamageTest.
class BattleDamage : public BattleDamageTest, public ::testing::WithParamInterface<MatchupCase> {};

TEST_P(BattleDamage, MatchupScalesTheHitAndNamesItsStrength) {
    const MatchupCase& c = GetParam();
    Against(c.enemy);
    // Counters go in after Against, which has just put a new enemy in place.
    scene.manager->enemy.割傷 = c.cut;
    scene.manager->enemy.聖蝕 = c.holy;
    for (int i = 0; i < c.fireArrows; ++i) scene.Equip(i, BattleTestScene::kFireArrow);
    scene.manager->EnemyHpReduce(1000, c.attack, "火焰矢");

    EXPECT_FLOAT_EQ(Dealt(), c.dealt);
    // The line shows the truncated damage with thousands separators, and the strength word sits
    // directly before 傷害, or is left out for a plain matchup.
    EXPECT_EQ(LastLine(), std::string("<color=yellow>火焰矢</color>對敵人造成了<color=#FF8F59>") + c.shown + "</color>" +
                              c.word + "傷害");
    EXPECT_EQ(scene.manager->enemy.割傷, c.cutAfter);
    EXPECT_EQ(scene.manager->enemy.聖蝕, c.holyAfter);
}

// A strong matchup multiplies by 1.5 and a weak one by 0.75. A cut under wind, or erosion under
// dark, adds a factor of 1.3 and uses up one count: 750 × 1.3 should be 975, but the
// single-precision product falls just short and truncates to 974, as 1,950 becomes 1,949. Wind on
// cut water gets neither the factor nor the count. Two fire arrows turn 1,500 into 9,375, which is
// 2.5 twice over; on water three of them change nothing.
INSTANTIATE_TEST_SUITE_P(
    Matchups, BattleDamage,
    ::testing::Values(
        MatchupCase{"NoElementIsPlain", enemyState::火, magicState::無, 0, 0, 0, 1000, "1,000", "", 0, 0},
        MatchupCase{"FireOnWaterIsWeak", enemyState::水, magicState::火, 0, 0, 0, 750, "750", "微量", 0, 0},
        MatchupCase{"EarthOnWaterIsStrong", enemyState::水, magicState::土, 0, 0, 0, 1500, "1,500", "大量", 0, 0},
        MatchupCase{"WaterOnFireIsStrong", enemyState::火, magicState::水, 0, 0, 0, 1500, "1,500", "大量", 0, 0},
        MatchupCase{"WindOnEarthIsStrong", enemyState::土, magicState::風, 0, 0, 0, 1500, "1,500", "大量", 0, 0},
        MatchupCase{"EarthOnWindIsWeak", enemyState::風, magicState::土, 0, 0, 0, 750, "750", "微量", 0, 0},
        MatchupCase{"WindOnCutFireTakesACut", enemyState::火, magicState::風, 2, 0, 0, 974, "974", "微量", 1, 0},
        MatchupCase{"WindOnCutWaterLeavesTheCut", enemyState::水, magicState::風, 2, 0, 0, 1000, "1,000", "", 2, 0},
        MatchupCase{"WindOnCutEarthTakesACut", enemyState::土, magicState::風, 1, 0, 0, 1949, "1,949", "大量", 0, 0},
        MatchupCase{"DarkOnErodedLightTakesErosion", enemyState::光, magicState::暗, 0, 1, 0, 1949, "1,949", "大量", 0, 0},
        MatchupCase{"LightOnDarkIsStrong", enemyState::暗, magicState::光, 0, 0, 0, 1500, "1,500", "大量", 0, 0},
        MatchupCase{"DarkOnDarkIsPlain", enemyState::暗, magicState::暗, 0, 0, 0, 1000, "1,000", "", 0, 0},
        MatchupCase{"FireOnWindIsStrong", enemyState::風, magicState::火, 0, 0, 0, 1500, "1,500", "大量", 0, 0},
        MatchupCase{"TwoFireArrowsOnWind", enemyState::風, magicState::火, 0, 0, 2, 9375, "9,375", "大量", 0, 0},
        MatchupCase{"FireArrowsDoNotHelpOnWater", enemyState::水, magicState::火, 0, 0, 3, 750, "750", "微量", 0, 0},
        MatchupCase{"BossHasNoMatchup", enemyState::BOSS, magicState::光, 0, 0, 0, 1000, "1,000", "", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleDamageTest, ElementBonusAppliesToTheNormalAttacksNoElement) {
    Against(enemyState::水);
    scene.Equip(1, BattleTestScene::kElementless);
    // The bonus's element and its percentage sit in two arrays under the same index as the
    // equipped slot, so the three must agree: 1000 × 1.20 = 1,200.
    scene.manager->MagicPlusSlot[1] = magicState::無;
    scene.manager->MagicPlustSlotPercent[1] = 20;
    scene.manager->EnemyHpReduce(1000, magicState::無, "魔力彈");
    EXPECT_NEAR(Dealt(), 1200, 0.5f);
    EXPECT_TRUE(scene.tester.HasLine("屬性加成發動:無之加護"));
    scene.manager->EnemyHpReduce(1000, magicState::火, "火焰矢");
    EXPECT_NEAR(Dealt(), 1200 + 750, 0.5f) << "the bonus is for its own element only";
}

// The two bonuses multiply: 1000 × 1.5 × 1.5 = 2,250, where adding them would give 2,000. One
// counter at 1 is enough to switch both on.
TEST_F(BattleDamageTest, AfflictionBonusesCompoundWhileTheEnemyHasAState) {
    Against(enemyState::水);
    scene.Equip(0, BattleTestScene::kAfflictionA);
    scene.Equip(2, BattleTestScene::kAfflictionB);
    scene.manager->enemy.流血 = 1;
    scene.manager->EnemyHpReduce(1000, magicState::無, "魔力彈");
    EXPECT_NEAR(Dealt(), 2250, 0.5f);
    scene.manager->enemy.流血 = 0;
    scene.manager->EnemyHpReduce(1000, magicState::無, "魔力彈");
    EXPECT_NEAR(Dealt(), 2250 + 1000, 0.5f) << "nothing once every counter is 0";
}

TEST_F(BattleDamageTest, WeakeningBoostsOnlyTheHitThatConsumesIt) {
    Against(enemyState::水);
    scene.manager->enemy.弱化 = 1;
    scene.manager->EnemyHpReduce(1000, magicState::無, "魔力彈");
    scene.manager->EnemyHpReduce(1000, magicState::無, "魔力彈");
    // The first hit is 1000 × 1.3 and spends the only count, so the second is plain. The margin of
    // 1 allows for a product that truncates one point low.
    EXPECT_NEAR(Dealt(), 1300 + 1000, 1);
    EXPECT_EQ(scene.manager->enemy.弱化, 0);
}

TEST_F(BattleDamageTest, PlunderHealsUpToTheMaximumAndShowsTheDamage) {
    Against(enemyState::水);
    BattleManager& m = *scene.manager;
    scene.player->搶奪 = 2;
    m.playerMaxHp = 100;
    // Five per cent of 1,000 is 50, which would take 80 to 130, so the heal has to stop at the
    // maximum of 100.
    m.playerCurrentHp = 80;
    m.EnemyHpReduce(1000, magicState::無, "魔力彈");
    EXPECT_FLOAT_EQ(m.playerCurrentHp, 100);
    // The brackets hold the damage of the hit, not the 20 points actually restored.
    EXPECT_EQ(scene.LogCount("搶奪了<color=#53FF53>5%(1000)</color>生命。"), 1);
    // Striking does not use up the plunder count.
    EXPECT_EQ(scene.player->搶奪, 2);
}

// ---- the keepers' defence ----

struct DefenceCase {
    const char* name;
    const char* enemyName;
    bool tower;
    int battle;
    float dealt;  // of a raw 2,000,000 against defence 100
};

class BattleKeeperDefence : public BattleDamageTest, public ::testing::WithParamInterface<DefenceCase> {};

// The larger defence needs three things together: one of the two keeper names, the tower flag and
// the battle number. The flag and number are set after Against and before the hit, which reads
// them.
TEST_P(BattleKeeperDefence, GrowsInBandsOfTheBattleNumber) {
    const DefenceCase& c = GetParam();
    Against(enemyState::無, 100, c.enemyName);
    scene.manager->Special_stage = c.tower;
    scene.manager->CurrentBattle = c.battle;
    scene.manager->EnemyHpReduce(2'000'000, magicState::無, "魔力彈");
    EXPECT_NEAR(Dealt(), c.dealt, 1);
}

// From battle 10 to 49 the defence rises by 390, or 10 a battle; from 50 to 79 by 2,900, or 100 a
// battle, after a jump of over 1,300,000 between 49 and 50. At 80 the raw 2,000,000 is swallowed
// down to the minimum of 1. A junior keeper, or a keeper outside the tower, subtracts just its own
// 100.
INSTANTIATE_TEST_SUITE_P(
    Bands, BattleKeeperDefence,
    ::testing::Values(DefenceCase{"Battle10", "元素管理者", true, 10, 2'000'000 - 300'200},
                      DefenceCase{"Battle49", "結晶管理者", true, 49, 2'000'000 - 300'590},
                      DefenceCase{"Battle50", "元素管理者", true, 50, 2'000'000 - 1'605'100},
                      DefenceCase{"Battle79", "結晶管理者", true, 79, 2'000'000 - 1'608'000},
                      DefenceCase{"Battle80NearlyAlwaysOne", "元素管理者", true, 80, 1},
                      DefenceCase{"JuniorKeeperPlainDefence", "初階元素管理者", true, 80, 2'000'000 - 100},
                      DefenceCase{"OutsideTheTowerPlainDefence", "元素管理者", false, 80, 2'000'000 - 100}),
    [](const auto& info) { return std::string(info.param.name); });

// The floor of 1 reaches the HP, the running total and the log alike, even when defence exceeds
// the hit by far.
TEST_F(BattleDamageTest, EveryHitDealsAtLeastOne) {
    Against(enemyState::水, 1'000'000);
    scene.manager->EnemyHpReduce(5, magicState::無, "魔力彈");
    EXPECT_FLOAT_EQ(Dealt(), 1);
    EXPECT_FLOAT_EQ(scene.manager->damageCounting, 1);
    EXPECT_EQ(LastLine(), "<color=yellow>魔力彈</color>對敵人造成了<color=#FF8F59>1</color>傷害");
}

TEST_F(BattleDamageTest, LogShowsTheWholeDamageAndTheNumberItsRoundedValue) {
    Against(enemyState::光);
    BattleManager& m = *scene.manager;
    m.enemy.聖蝕 = 1;
    m.EnemyHpReduce(1001, magicState::暗, "暗影");  // 1001 × 1.5 × 1.3 = 1951.95
    scene.tester.Frame();                           // the number shows from its first frame

    EXPECT_FLOAT_EQ(Dealt(), 1951);
    EXPECT_NEAR(m.damageCounting, 1951.95f, 0.01f) << "the total counts the fraction too";
    EXPECT_EQ(LastLine(), "<color=yellow>暗影</color>對敵人造成了<color=#FF8F59>1,951</color>大量傷害");
    // Has to hold before the first child is read below.
    ASSERT_EQ(scene.damageLayer->Children().size(), 1u);
    EXPECT_EQ(scene.damageLayer->Children()[0]->Text(), "1,952");
    scene.tester.Run(1.2);
    EXPECT_TRUE(scene.damageLayer->Children().empty()) << "the number removes itself when its animation ends";
}

TEST_F(BattleDamageTest, AnUnobservedBattleDealsTheSameHitWithoutAFloatingNumberOrALogLine) {
    Against(enemyState::光);
    scene.tester.engine.SetUnobserved(true);
    scene.manager->EnemyHpReduce(1001, magicState::暗, "暗影");
    scene.tester.Frame();
    EXPECT_FLOAT_EQ(Dealt(), 1501);
    EXPECT_NEAR(scene.manager->damageCounting, 1501.5f, 0.01f);
    EXPECT_TRUE(scene.damageLayer->Children().empty());
    EXPECT_TRUE(scene.Log().empty());
}

}  // namespace
