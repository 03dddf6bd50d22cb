/*
 * Scripts the random source, drops the loot of one enemy and compares the result with a table row.
 * Each row shapes the foe by name, element and difficulty and sets the battle number, then calls
 * the drop rule directly, with no fight. The outcome is read in three places: the last granted
 * name, the per-material counts of the run, and the inventory. The draws must be pushed before the
 * drop, in the order the rule takes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleTestScene.h"

namespace {

struct LootCase {
    const char* name;
    const char* enemyName;
    enemyState element;
    int hardId;
    int battle;
    std::vector<int> draws;  // in the order the roll takes them: the coin, a keeper's element, m
    // An element's materials take five places in rank order and the crystals follow from 30, so
    // wind R4 is 2 * 5 + 3 = 13 and crystal R5 is 34.
    std::vector<int> granted;  // loot indices, in the order granted
    const char* lastName;
};

class BattleLoot : public ::testing::TestWithParam<LootCase> {};

TEST_P(BattleLoot, KeepersDropByBattleNumberAndOthersByDifficulty) {
    const LootCase& c = GetParam();
    BattleTestScene scene;
    EnemyCreate foe = scene.foe;
    foe.enemyName = c.enemyName;
    foe.myState = c.element;
    foe.HardId = c.hardId;
    scene.Face(foe);
    BattleManager& m = *scene.manager;
    m.CurrentBattle = c.battle;
    for (int draw : c.draws) scene.tester.random.PushInt(draw);
    m.Drop素材判定();

    EXPECT_EQ(m.getObj, c.lastName);
    // The whole array is compared, so a material granted by mistake fails the row as surely as a
    // missing one.
    std::array<float, BattleManager::kMaterialCount> expected{};
    for (int index : c.granted) expected[static_cast<std::size_t>(index)] += 1;
    EXPECT_EQ(m.素材集合, expected);
    for (int index : c.granted)
        EXPECT_EQ(scene.pmat->M(BattleManager::MaterialId(index)), expected[static_cast<std::size_t>(index)])
            << "material " << BattleManager::MaterialId(index) << " reaches the inventory";
    // An empty script makes a draw throw, while a leftover number would be returned and fail the
    // row.
    EXPECT_THROW(scene.tester.random.Range(0, 10), std::logic_error) << "every scripted draw was taken";
}

constexpr enemyState kNone = enemyState::無;

// Rows sit on both sides of a limit: the senior crystal keeper moves from R1 to R2 between battles
// 2 and 3, the junior one between 19 and 20. For ordinary foes the last draw picks the rank, and
// at difficulty 2 a 7 gives fire R2 and an 8 gives R3.
INSTANTIATE_TEST_SUITE_P(
    Cases, BattleLoot,
    ::testing::Values(
        LootCase{"SeniorCrystalBattle2", "結晶管理者", kNone, 0, 2, {1, 0}, {30}, "脆弱結晶R1"},
        LootCase{"SeniorCrystalBattle3", "結晶管理者", kNone, 0, 3, {1, 0}, {31}, "結晶塊R2"},
        LootCase{"SeniorCrystalBattle14", "結晶管理者", kNone, 0, 14, {0, 0}, {33}, "堅韌結晶R4"},
        LootCase{"SeniorCrystalBattle15", "結晶管理者", kNone, 0, 15, {0, 0}, {34}, "彩虹結晶R5"},
        LootCase{"SeniorCrystalNegativeBattle", "結晶管理者", kNone, 0, -1, {0, 0}, {34}, "彩虹結晶R5"},
        LootCase{"SeniorElementBattle1Wind", "元素管理者", kNone, 0, 1, {0, 2, 0}, {10}, "風元素R1"},
        LootCase{"SeniorElementBattle14WindKeepsItsSpace", "元素管理者", kNone, 0, 14, {0, 2, 0}, {13}, " 風元素R4"},
        LootCase{"SeniorElementBattle20Dark", "元素管理者", kNone, 0, 20, {0, 5, 0}, {29}, "暗元素R5"},
        LootCase{"JuniorCrystalBattle19", "初階結晶管理者", kNone, 0, 19, {0, 0}, {30}, "脆弱結晶R1"},
        LootCase{"JuniorCrystalBattle20", "初階結晶管理者", kNone, 0, 20, {0, 0}, {31}, "結晶塊R2"},
        LootCase{"JuniorCrystalBattle50", "初階結晶管理者", kNone, 0, 50, {0, 0}, {32}, "大塊結晶體R3"},
        LootCase{"JuniorElementBattle49Fire", "初階元素管理者", kNone, 0, 49, {0, 0, 0}, {1}, "火元素R2"},
        LootCase{"JuniorElementBattle50Light", "初階元素管理者", kNone, 0, 50, {0, 4, 0}, {22}, "光元素R3"},
        LootCase{"KeeperWithADifficultyAlsoGetsOrdinaryLoot", "初階結晶管理者", kNone, 1, 5, {1, 9}, {30, 31},
                 "結晶塊R2"},
        LootCase{"FireHardId2Common", "火蜥蜴", enemyState::火, 2, 1, {0, 7}, {1}, "火元素R2"},
        LootCase{"FireHardId2Rare", "火蜥蜴", enemyState::火, 2, 1, {0, 8}, {2}, "火元素R3"},
        LootCase{"WindHardId3RareHasNoSpace", "風鷹", enemyState::風, 3, 1, {0, 8}, {13}, "風元素R4"},
        LootCase{"WaterHardId4Rare", "水妖", enemyState::水, 4, 1, {0, 9}, {9}, "水元素R5"},
        LootCase{"NoElementNoElementLoot", "石像", kNone, 1, 1, {0, 0}, {}, ""},
        LootCase{"CrystalHardId1", "土偶", enemyState::土, 1, 1, {1, 8}, {30}, "脆弱結晶R1"},
        LootCase{"CrystalHardId4Rare", "土偶", enemyState::土, 4, 1, {1, 9}, {34}, "彩虹結晶R5"},
        LootCase{"BossDifficultyGetsNothing", "世界樹之影", enemyState::BOSS, 9, 1, {1, 0}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
