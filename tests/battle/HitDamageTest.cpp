#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/HitDamage.h"

namespace {

// One hit of power 1000 on an enemy of 5000 HP, as the rule sees it, with what the case changes.
struct HitCase {
    const char* name;
    magicState attack = magicState::無;
    enemyState enemy = enemyState::暗;  // takes no matchup from 無, 火 or 水
    float defence = 0;
    int cut = 0, weakened = 0, asleep = 0;  // the enemy's 割傷, 弱化 and 沉睡 before the hit
    int overheat = 0, lightEnergy = 0, lightSpirit = 0, plunder = 0;
    int fireBonus = 0;                      // percent of a fire bonus passive in slot 1
    int seniorBattle = 0;                   // the battle of a senior keeper's run, 0 for an ordinary foe
    float power = 1000;
    // What happened.
    float damage = 0;
    const char* strength = "";
    int cutAfter = 0, weakenedAfter = 0;
    float playerHp = 100;                   // of 1000, from 100
};

class HitDamageRule : public testing::TestWithParam<HitCase> {};

TEST_P(HitDamageRule, DealsTheDamageOfItsBonusesAndConsumesTheStatesItUses) {
    const HitCase& c = GetParam();
    MagicMaterial fireGuard;
    fireGuard.magicId = 1101;
    fireGuard.Magicname = "火之加護";
    fireGuard.PassiveStage = PlusStage::火屬性加成;
    HitDamage::Input in;
    in.power = c.power;
    in.element = c.attack;
    if (c.fireBonus) in.slots[1] = {&fireGuard, magicState::火, c.fireBonus};
    in.overheat = c.overheat;
    in.lightEnergy = c.lightEnergy;
    in.lightSpirit = c.lightSpirit;
    in.plunder = c.plunder;
    in.playerHp = 100;
    in.playerMaxHp = 1000;
    in.defence = c.defence;
    in.seniorKeeper = c.seniorBattle != 0;
    in.currentBattle = c.seniorBattle;
    in.enemyHp = 5000;
    Enemy_battleScene enemy;
    enemy.Estate = c.enemy;
    enemy.割傷 = c.cut;
    enemy.弱化 = c.weakened;
    enemy.沉睡 = c.asleep;

    const HitDamage::Outcome hit = HitDamage::Resolve(in, enemy);

    EXPECT_FLOAT_EQ(hit.damage, c.damage);
    EXPECT_EQ(hit.dealt, std::trunc(hit.damage));
    EXPECT_EQ(hit.enemyHp, 5000 - hit.dealt);
    EXPECT_EQ(hit.strength, c.strength);
    EXPECT_EQ(enemy.割傷, c.cutAfter);
    EXPECT_EQ(enemy.弱化, c.weakenedAfter);
    EXPECT_EQ(enemy.沉睡, c.asleep) << "sleep doubles the hit but is not used up by it";
    EXPECT_FLOAT_EQ(hit.playerHp, c.playerHp);
    EXPECT_EQ(hit.plunderedFrom.has_value(), c.plunder != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, HitDamageRule,
    testing::Values(HitCase{.name = "APlainHitLosesTheDefence", .defence = 150, .damage = 850},
                    HitCase{.name = "AnyHitDealsAtLeastOne", .defence = 5000, .damage = 1},
                    HitCase{.name = "AWeakElementDealsThreeQuarters", .attack = magicState::火, .enemy = enemyState::水,
                            .damage = 750, .strength = "微量"},
                    HitCase{.name = "WindOnFireUsesUpACut", .attack = magicState::風, .enemy = enemyState::火, .cut = 2,
                            .power = 2000, .damage = 1950, .strength = "微量", .cutAfter = 1},
                    HitCase{.name = "AWeakenedEnemyTakesMoreAndLosesATurnOfIt", .weakened = 2, .power = 2000,
                            .damage = 2600, .weakenedAfter = 1},
                    HitCase{.name = "ASleepingEnemyTakesDouble", .asleep = 1, .damage = 2000},
                    HitCase{.name = "OverheatWeakensFireOnly", .attack = magicState::火, .overheat = 1, .damage = 600},
                    HitCase{.name = "OverheatLeavesOtherElements", .overheat = 1, .damage = 1000},
                    HitCase{.name = "LightEnergyAndSpiritMultiply", .lightEnergy = 1, .lightSpirit = 1, .damage = 2400},
                    HitCase{.name = "PlunderHealsAShareOfTheHit", .plunder = 1, .damage = 1000, .playerHp = 150},
                    HitCase{.name = "AnElementBonusAddsItsPercent", .attack = magicState::火, .fireBonus = 20,
                            .damage = 1200},
                    HitCase{.name = "AnElementBonusSkipsOtherElements", .fireBonus = 20, .damage = 1000},
                    // 100 + (1'000'000 × 0.1 + (100 × 10 / 10 + 100'000)) = 200'200
                    HitCase{.name = "ASeniorKeepersDefenceGrowsWithTheHit", .defence = 100, .seniorBattle = 10,
                            .power = 1'000'000, .damage = 799'800}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HitDamageRuleFall, AHitPastTheEnemysHpLeavesItBelowZero) {
    HitDamage::Input in;
    in.power = 1000.75f;
    in.enemyHp = 600;
    Enemy_battleScene enemy;
    const HitDamage::Outcome hit = HitDamage::Resolve(in, enemy);
    EXPECT_EQ(hit.dealt, 1000) << "only whole points come off";
    EXPECT_EQ(hit.enemyHp, -400);
}

}  // namespace
