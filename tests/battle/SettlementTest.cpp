#include <gtest/gtest.h>

#include <string>

#include "battle/BattleTestScene.h"
#include "content/GameSettings.h"
#include "engine/Json.h"
#include "engine/NumberText.h"
#include "services/admanager.h"

namespace {

// Reads the file and not scene.ps, so a value changed only in memory does not show up here. A file
// that does not parse gives -1.
int Saved(const BattleTestScene& scene, const char* key) {
    const auto object = engine::Json::Parse(scene.tester.ReadFile(PlayerSys::kFileName));
    return object ? engine::Json::ReadInt(*object, key) : -1;
}

// ---- an ordinary run: luck bonus, the advert double, saturation ----

struct LuckCase {
    const char* name;
    int luk;
    int mana;
    int blueBefore;
    // Mana before the run plus mana plus bonus, held at 999,999,999: 0 + 1000 + 1000 = 2000, while
    // 999,999,000 + 2000 would pass the cap.
    int blueAfter;
    const char* bonusShown;
    const char* doubledShown;
    const char* doubleBonusShown;
    // Doubled mana plus doubled bonus, under the same cap: 2000 + 2000 = 4000.
    int advertDouble;
};

class BattleSettlement : public ::testing::TestWithParam<LuckCase> {};

TEST_P(BattleSettlement, PaysTheManaWithItsLuckBonusAndSaves) {
    const LuckCase& c = GetParam();
    BattleTestScene scene;
    BattleManager& m = *scene.manager;
    const admanager& adverts = admanager::Summon(scene.tester.engine, GameSettings{});
    scene.ps->Luk = c.luk;
    scene.ps->Bluemana = c.blueBefore;
    m.manaCounting = c.mana;
    m.EndTravel();

    EXPECT_EQ(scene.ps->Bluemana, c.blueAfter);
    EXPECT_EQ(Saved(scene, "Bluemana"), c.blueAfter) << "the settlement saves the record";
    EXPECT_EQ(adverts.doublebluemana, c.advertDouble) << "what the result panel's advert pays";
    EXPECT_EQ(m.view.endgameText->Text(), "探索結束。\n<color=#2894FF>瑪娜：" + engine::NumberText::Grouped(c.mana) +
                                         "</color>(" + c.bonusShown + ")\n(看廣告得)<color=#2894FF>瑪娜：" + c.doubledShown +
                                         "</color>(" + c.doubleBonusShown + ")\n\n<color=yellow>《獲得素材》</color>\n");
    for (engine::Control* offer : scene.offers) EXPECT_TRUE(offer->Visible());
    EXPECT_TRUE(m.view.ad_obj->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Luck, BattleSettlement,
    ::testing::Values(LuckCase{"Luk4999DoublesTheMana", 4999, 1000, 0, 2000, "1,000", "2,000", "2,000", 4000},
                      LuckCase{"Luk0GivesNoBonus", 0, 1000, 500, 1500, "0", "2,000", "0", 2000},
                      LuckCase{"SumStopsAtTheCurrencyCap", 4999, 1000, 999'999'000, 999'999'999, "1,000", "2,000",
                               "2,000", 4000},
                      // The bonus is taken in single precision: 2000 × 1,000,000,000 rounds to a float.
                      LuckCase{"HugeRunSaturates", 9'999'999, 1'000'000'000, 0, 999'999'999, "1,999,999,991,808",
                               "2,000,000,000", "3,999,999,983,616", 999'999'999}),
    [](const auto& info) { return std::string(info.param.name); });

struct PeriodCase {
    const char* name;
    int before;
    int after;
};

class BattleSettlementPeriod : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(BattleSettlementPeriod, MovesTheCalendarOnUpToTheLastPeriod) {
    BattleTestScene scene;
    scene.ps->Timeline = GetParam().before;
    scene.manager->EndTravel();
    EXPECT_EQ(scene.ps->Timeline, GetParam().after);
    EXPECT_EQ(Saved(scene, "Timeline"), GetParam().after);
}

// One settlement is one step. Period 15 is the end: it stays at 15 and does not wrap round to 0.
INSTANTIATE_TEST_SUITE_P(Periods, BattleSettlementPeriod,
                         ::testing::Values(PeriodCase{"First", 0, 1}, PeriodCase{"Fourteen", 14, 15},
                                           PeriodCase{"Last", 15, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// Index 2 gives the first name, 13 the second and 30 the last one with its count of 2, although 30
// was filled first.
TEST(BattleSettlementList, ListsMaterialsInIndexOrderWithTheirStoredNames) {
    BattleTestScene scene;
    BattleManager& m = *scene.manager;
    m.素材集合[30] = 2;  // received first
    m.素材集合[13] = 1;
    m.素材集合[2] = 1;
    m.EndTravel();
    EXPECT_EQ(m.獎勵, "火元素R3(1)  風元素R4(1) 脆弱結晶R1(2) ");
}

TEST(BattleSettlementList, ATowerRunShowsOnlyItsMaterialsAndNoManaOffer) {
    BattleTestScene scene;
    BattleManager& m = *scene.manager;
    m.Special_stage = true;
    m.manaCounting = 300;
    const int blueBefore = scene.ps->Bluemana;
    m.素材集合[31] = 3;
    m.EndTravel();
    EXPECT_EQ(m.view.endgameText->Text(), "探索結束。\n\n<color=yellow>《獲得素材》</color>\n結晶塊R2(3) ");
    EXPECT_FALSE(m.view.ad_obj->Visible());
    EXPECT_EQ(scene.ps->Bluemana, blueBefore + 300) << "the mana is still paid";
}

// ---- a boss run: red crystals and the story step ----

struct BossCase {
    const char* name;
    int hardId;
    int geventBefore;
    bool bossDown;
    float damage;
    int crystals;
    bool capped;
    int geventAfter;
    int timelineAfter;  // from 3
    int pendingAfter;   // the chapter is due until the story screen has told it
};

class BattleBossSettlement : public ::testing::TestWithParam<BossCase> {};

TEST_P(BattleBossSettlement, CountsCrystalsAndStepsTheStoryByDifficulty) {
    const BossCase& c = GetParam();
    BattleTestScene scene;
    BattleManager& m = *scene.manager;
    EnemyCreate boss = scene.foe;
    boss.myState = enemyState::BOSS;
    boss.HardId = c.hardId;
    scene.Face(boss);
    m.MaxbattleSc = 1;
    m.damageCounting = c.damage;
    m.enemyCurrentHp = c.bossDown ? 0 : 50;
    m.playerCurrentHp = c.bossDown ? 100 : 0;
    scene.ps->Gevent = c.geventBefore;
    scene.ps->Timeline = 3;
    scene.ps->Redmana = 1000;
    const int savedCrystals = Saved(scene, "Redmana");
    scene.tester.random.PushFloat(100);  // the boss's mana
    scene.tester.random.PushInt(0);      // and no loot
    m.StartSequence(m.endGame());
    scene.tester.Run(3.1);

    EXPECT_EQ(m.redmana_Counting, c.crystals);
    EXPECT_EQ(m.view.endgameText->Text(), "準備重置\n<color=#FF1493>紅晶</color>計數為\n<color=#FF1493>" +
                                         std::to_string(c.crystals) + "</color>" +
                                         (c.capped ? "<color=yellow> (MAX)</color>" : ""));
    EXPECT_EQ(scene.ps->Redmana, 1000 + c.crystals);
    EXPECT_NE(savedCrystals, 1000 + c.crystals);
    EXPECT_EQ(Saved(scene, "Redmana"), 1000 + c.crystals) << "a crash on the result card keeps the crystals";
    EXPECT_EQ(Saved(scene, "Gevent"), c.geventAfter) << "and the story step";
    EXPECT_EQ(Saved(scene, "PendingStory"), c.pendingAfter) << "and the chapter due";
    EXPECT_EQ(scene.ps->Gevent, c.geventAfter);
    EXPECT_EQ(scene.ps->Timeline, c.timelineAfter);
    EXPECT_EQ(scene.ps->PendingStory, c.pendingAfter);
    EXPECT_EQ(m.view.Redmana_returnText->Text(), "看廣告得雙倍紅晶");
    EXPECT_TRUE(m.view.go_but->Visible());
    EXPECT_FALSE(m.view.normal_but->Visible());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(scene.offers[i]->Visible()) << i;
    EXPECT_EQ(scene.offers[3]->Visible(), c.geventBefore != 0);
    EXPECT_EQ(scene.LogCount(c.bossDown ? "探索結束。" : "受了重傷，探索結束。"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BattleBossSettlement,
    ::testing::Values(BossCase{"FirstBossCappedCrystals", 9, 0, true, 12'345'678, 9'999'999, true, 2, 15, 1},
                      BossCase{"SecondBoss", 10, 2, true, 4321.9f, 4321, false, 4, 3, 1},
                      BossCase{"ThirdBoss", 11, 4, true, 9'999'999, 9'999'999, false, 6, 3, 1},
                      BossCase{"FinalBoss", 12, 6, true, 0, 0, false, 7, 3, 1},
                      BossCase{"LostBossKeepsTheStage", 10, 0, false, 500, 500, false, 0, 15, 1},
                      BossCase{"LostCycleBossKeepsTheStage", 10, 3, false, 500, 500, false, 3, 3, 1},
                      BossCase{"OtherDifficultyKeepsTheStage", 3, 2, true, 500, 500, false, 2, 3, 1},
                      // The last cycle's lost run goes home: no chapter follows it.
                      BossCase{"LostFinalBossLeavesNoChapter", 12, 7, false, 500, 500, false, 7, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Both caps act in turn: 12,000,000 crystals fall to 9,999,999, and 999,999,000 + 9,999,999 is
// then held at 999,999,999.
TEST(BattleBossCrystals, SumStopsAtTheCurrencyCap) {
    BattleTestScene scene;
    scene.ps->Redmana = 999'999'000;
    scene.manager->redmana_Counting = 12'000'000;
    scene.manager->RedmanaBack();
    EXPECT_EQ(scene.manager->redmana_Counting, 9'999'999);
    EXPECT_EQ(scene.ps->Redmana, 999'999'999);
}

}  // namespace
