#include <gtest/gtest.h>

#include <string>

#include "battle/BattleState.h"
#include "battle/ElementConversion.h"
#include "battle/Enemy_battleScene.h"
#include "content/PlusStage.h"
#include "content/magicSlot.h"

namespace {

struct ElementCase {
    const char* name;
    int magicValue;   // -1: no skill element of that name
    int enemyValue;
};

class ElementEnums : public ::testing::TestWithParam<ElementCase> {};

TEST_P(ElementEnums, ValuesAndConversionGoByName) {
    const ElementCase& c = GetParam();
    auto enemy = enemyStateFromName(c.name);
    // Stops here on an unknown name, because the lines below dereference the result.
    ASSERT_TRUE(enemy);
    EXPECT_EQ(static_cast<int>(*enemy), c.enemyValue);
    auto skill = magicStateFromName(c.name);
    EXPECT_EQ(skill.has_value(), c.magicValue >= 0);
    EXPECT_EQ(ElementConversion::ToMagic(*enemy).has_value(), c.magicValue >= 0);
    // BOSS leaves here: with a magicValue of -1 both the lookup and ToMagic must come back empty,
    // so there is no skill to convert.
    if (!skill) return;
    EXPECT_EQ(static_cast<int>(*skill), c.magicValue);
    EXPECT_EQ(ElementConversion::ToEnemy(*skill), enemy);
    EXPECT_EQ(ElementConversion::ToMagic(*enemy), skill);
    EXPECT_TRUE(ElementConversion::Same(*skill, *enemy));
}

// Fire is 1 as a skill and 2 as an enemy, water the reverse; the other shared elements have equal
// numbers. Tests are named by number because GoogleTest does not accept these characters in a test
// name.
INSTANTIATE_TEST_SUITE_P(Elements, ElementEnums,
                         ::testing::Values(ElementCase{"無", 0, 0}, ElementCase{"火", 1, 2}, ElementCase{"水", 2, 1},
                                           ElementCase{"風", 3, 3}, ElementCase{"土", 4, 4}, ElementCase{"光", 5, 5},
                                           ElementCase{"暗", 6, 6}, ElementCase{"BOSS", -1, 7}),
                         [](const auto& info) { return "value" + std::to_string(info.param.enemyValue); });

TEST(ElementEnums, FireSkillDoesNotMatchTheEnemyWithItsNumber) {
    // Skill fire is 1, and enemy 1 is water: a numeric cast would pair them.
    EXPECT_FALSE(ElementConversion::Same(magicState::火, static_cast<enemyState>(1)));
    EXPECT_TRUE(ElementConversion::Same(magicState::火, enemyState::火));
}

TEST(CombatEnums, KeepTheirStoredValues) {
    EXPECT_EQ(static_cast<int>(magicSlot::被動), 2);
    EXPECT_EQ(static_cast<int>(PlusStage::敵人有異常時攻擊加成), 8);
    EXPECT_EQ(static_cast<int>(PlusStage::分裂連擊), 21);
    EXPECT_EQ(static_cast<int>(PlusStage::異常賦予), 25);
    EXPECT_EQ(static_cast<int>(BattleState::敵人回合), 3);
    EXPECT_EQ(static_cast<int>(BattleState::Boss勝利), 7);
}

TEST(EnemyCombatant, AllStateReduceCountsDownHolyErosionOnly) {
    Enemy_battleScene enemy;
    // Index 9 is 聖蝕, so from 3 it alone drops to 2.
    for (int i = 0; i < Enemy_battleScene::kStateCount; ++i) enemy.State(i) = 3;
    enemy.allStateReduce();
    for (int i = 0; i < Enemy_battleScene::kStateCount; ++i)
        EXPECT_EQ(enemy.State(i), i == 9 ? 2 : 3) << "state index " << i;
    EXPECT_EQ(enemy.聖蝕, 2);
    // At zero the countdown stops instead of going on to -1.
    enemy.聖蝕 = 0;
    enemy.allStateReduce();
    EXPECT_EQ(enemy.聖蝕, 0);
    enemy.ClearAbnormalState();
    for (int i = 0; i < Enemy_battleScene::kStateCount; ++i) EXPECT_EQ(enemy.State(i), 0);
}

TEST(EnemyCombatant, RegetSpeedReturnsToTheUnscaledTemplateSpeed) {
    EnemyCreate keeper;
    keeper.enemySpeed = 200;
    Enemy_battleScene enemy;
    EXPECT_EQ(enemy.multiplehit, 1);
    // Soul is a plain pointer to the template, which is declared first and so outlives the
    // combatant.
    enemy.Soul = &keeper;
    enemy.speed = 5000;
    enemy.RegetSpeed();
    EXPECT_EQ(enemy.speed, 200);
}

}  // namespace
