#include <gtest/gtest.h>

#include <string>

#include "battle/BattleOdds.h"
#include "content/EnemyCreate.h"
#include "content/MagicMaterial.h"

namespace {

struct OddsCase {
    const char* name;
    float hp, power, speed, stamina;
    float enemyHp, enemyAttack, enemySpeed, defend;
    enemyState element;
    BattleOdds::Mark mark;
};

MagicMaterial Attack(float power, magicState element, magicSlot slot = magicSlot::普攻) {
    MagicMaterial skill;
    skill.Power = power;
    skill.mState = element;
    skill.slotState = slot;
    return skill;
}

class Odds : public testing::TestWithParam<OddsCase> {};

// The player carries a plain attack of power 10 and a fire skill of power 20. One fire press of power
// 20 with power 10 deals 20 x 10 x 0.4375 = 87.5, times the element's matchup.
TEST_P(Odds, JudgeTheFightAsTheNumbersSay) {
    const OddsCase& c = GetParam();
    const MagicMaterial plain = Attack(10, magicState::無);
    const MagicMaterial fire = Attack(20, magicState::火, magicSlot::主動);
    BattleOdds::Player player{c.hp, c.power, c.speed, c.stamina, {&plain, &fire, nullptr}};
    EnemyCreate enemy;
    enemy.enemyHp = c.enemyHp;
    enemy.enemyAttack = c.enemyAttack;
    enemy.enemySpeed = c.enemySpeed;
    enemy.defend = c.defend;
    enemy.myState = c.element;
    EXPECT_EQ(BattleOdds::Judge(player, enemy, 5), c.mark);
}

INSTANTIATE_TEST_SUITE_P(
    Battle, Odds,
    testing::Values(
        // Two presses a battle, so the enemy's 17.25 a hit comes ten times a run (172.5 in all).
        OddsCase{"FarStronger", 900, 10, 10, 0, 150, 10, 10, 0, enemyState::無, BattleOdds::Mark::Easy},
        OddsCase{"JustEnough", 250, 10, 10, 0, 150, 10, 10, 0, enemyState::無, BattleOdds::Mark::Even},
        OddsCase{"TooFrail", 150, 10, 10, 0, 150, 10, 10, 0, enemyState::無, BattleOdds::Mark::Hard},
        // Twice as fast, the enemy gets half the turns: the frail player now lasts the run.
        OddsCase{"FasterPlayer", 150, 10, 20, 0, 150, 10, 10, 0, enemyState::無, BattleOdds::Mark::Even},
        // Stamina takes half its value off every hit, down to a tenth of it: 2.25 a hit.
        OddsCase{"ThickSkin", 150, 10, 10, 30, 150, 10, 10, 0, enemyState::無, BattleOdds::Mark::Easy},
        // Defence eats the strike: 87.5 - 80 leaves 7.5 a press, twenty presses a battle.
        OddsCase{"HardShell", 250, 10, 10, 0, 150, 10, 10, 80, enemyState::無, BattleOdds::Mark::Hard},
        // The fire skill is weak against water: 65.6 a press, three presses a battle instead of two;
        // strong against wind: 131.25, two.
        OddsCase{"WrongElement", 400, 10, 10, 0, 150, 10, 10, 0, enemyState::水, BattleOdds::Mark::Even},
        OddsCase{"RightElement", 400, 10, 10, 0, 150, 10, 10, 0, enemyState::風, BattleOdds::Mark::Easy},
        OddsCase{"HarmlessEnemy", 10, 10, 10, 0, 150, 0, 10, 0, enemyState::無, BattleOdds::Mark::Easy}),
    [](const testing::TestParamInfo<OddsCase>& info) { return std::string(info.param.name); });

TEST(Odds, PassivesAndEmptySlotsDoNotStrike) {
    const MagicMaterial plain = Attack(10, magicState::無);
    const MagicMaterial passive = Attack(500, magicState::無, magicSlot::被動);
    BattleOdds::Player player{100, 10, 10, 0, {nullptr, &plain, &passive}};
    EnemyCreate enemy;
    enemy.defend = 30;
    EXPECT_FLOAT_EQ(BattleOdds::BestStrike(player, enemy), 10 * 10 * 0.4375f - 30);
    enemy.defend = 1000;
    EXPECT_FLOAT_EQ(BattleOdds::BestStrike(player, enemy), 1) << "a strike always takes at least one point";
}

}  // namespace
