#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/GameSettings.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "growth/HomeLabels.h"
#include "growth/PlayerAdapter.h"
#include "records/PlayerSys.h"
#include "records/Soul_system.h"
#include "services/admanager.h"
#include "support/HomeScreenHost.h"
#include "support/ScriptedAdService.h"
#include "support/TestEngine.h"

namespace {

constexpr const char* kPlayerFile = PlayerSys::kFileName;

// The boss goals share one prefix, so a case names just the boss; the final stage shows a
// different text and bypasses this helper.
std::string Goal(const char* boss) { return std::string("在四月初前變強，擊敗世界樹的") + boss; }

// An empty suffix still yields both colour tags, so a label without a bonus is expected to end in
// an empty yellow pair rather than in the bare number.
std::string Yellow(const std::string& suffix) { return "<color=yellow>" + suffix + "</color>"; }

// ---------------------------------------------------------------- the six attributes and the soul bonus

using Slots = std::array<std::pair<int, int>, 3>;  // kind, percent of each soul slot
using Six = std::array<int, 6>;                     // Hp, Mp, Stamina, Speed, Power, Luk

// Slot kinds 2 to 7 boost Hp, Mp, Stamina, Speed, Power and Luk in that order, so kind k belongs
// to index k - 2 of values and suffixes. Kinds 0 and 1 boost none of the six.
struct SoulCase {
    const char* name;
    Slots slots;
    Six values;
    std::array<std::string, 6> suffixes;  // the yellow suffix of each label
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SoulCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const SoulCase& c, std::ostream* os) { *os << c.name; }

class HomeAttributes : public ::testing::TestWithParam<SoulCase> {};

TEST_P(HomeAttributes, ShowEachValueWithTheBoostedTotalOfItsSoulKind) {
    HomeScreenHost home;
    const SoulCase& c = GetParam();
    Soul_system& soul = *home.soul;
    std::tie(soul.Soul1, soul.Soul1_) = c.slots[0];
    std::tie(soul.Soul2, soul.Soul2_) = c.slots[1];
    std::tie(soul.Soul3, soul.Soul3_) = c.slots[2];
    PlayerSys& ps = *home.ps;
    ps.Hp = c.values[0];
    ps.Mp = c.values[1];
    ps.Stamina = c.values[2];
    ps.Speed = c.values[3];
    ps.Power = c.values[4];
    ps.Luk = c.values[5];
    home.Open();

    EXPECT_EQ(home.Text("home/hp"), "HP " + engine::NumberText::Grouped(c.values[0]) + Yellow(c.suffixes[0]));
    EXPECT_EQ(home.Text("home/mp"), "MP " + engine::NumberText::Grouped(c.values[1]) + Yellow(c.suffixes[1]));
    const char* const bare[] = {"home/stamina", "home/speed", "home/power", "home/luk"};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(home.Text(bare[i]), engine::NumberText::Grouped(c.values[i + 2]) + Yellow(c.suffixes[i + 2]))
            << bare[i];
}

INSTANTIATE_TEST_SUITE_P(
    Souls, HomeAttributes,
    ::testing::Values(
        SoulCase{"LockedAndEmptySlotsAddNothing", {{{0, 50}, {1, 40}, {1, 0}}}, {80, 60, 10, 10, 10, 10}, {}},
        SoulCase{"TwoSlotsOfOneKindAddUp", {{{2, 10}, {2, 25}, {0, 0}}}, {200, 60, 10, 10, 10, 10},
                 {"(270)", "", "", "", "", ""}},
        SoulCase{"EachKindBoostsItsOwnAttribute", {{{3, 50}, {5, 20}, {7, 100}}}, {80, 60, 10, 15, 10, 9},
                 {"", "(90)", "", "(18)", "", "(18)"}},
        SoulCase{"TheBonusIsTruncated", {{{6, 15}, {4, 99}, {0, 0}}}, {80, 60, 1, 10, 13, 10},
                 {"", "", "(1)", "", "(14)", ""}},
        SoulCase{"JustBelowTheCapShowsTheTotal", {{{4, 10}, {0, 0}, {0, 0}}}, {80, 60, 9090908, 10, 10, 10},
                 {"", "", "(9,999,998)", "", "", ""}},
        SoulCase{"ReachingTheCapShowsMax", {{{4, 10}, {0, 0}, {0, 0}}}, {80, 60, 9090909, 10, 10, 10},
                 {"", "", "(MAX)", "", "", ""}},
        SoulCase{"BeyondTheCapShowsMax", {{{2, 1}, {0, 0}, {0, 0}}}, {9999999, 60, 10, 10, 10, 10},
                 {"(MAX)", "", "", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST is registered as HomeAttributes, while the parameterised cases run as
// Souls/HomeAttributes, so the shared name does not clash.
TEST(HomeAttributes, TheBonusByKindIsKeptForThePanelsAndRecomputedWhenTheHubIsShownAgain) {
    HomeScreenHost home;
    home.soul->Soul1 = 2;
    home.soul->Soul1_ = 10;
    home.ps->Hp = 200;
    home.Open();
    // The vector is indexed by soul kind, 0 to 7, so kind 2 puts its 10 percent in the third
    // place.
    EXPECT_EQ(home.adapter->pluspercent, (std::vector<float>{0, 0, 10, 0, 0, 0, 0, 0}));
    EXPECT_EQ(home.adapter->statestring[0], "(220)");

    // A soul panel changed the slot while it covered the hub; showing the hub again recomputes the preview.
    home.soul->Soul2 = 2;
    home.soul->Soul2_ = 25;
    // Hiding comes first so that the second call is a real change from hidden to shown, as when a
    // covering panel closes.
    home.Control("home/hub").SetVisible(false);
    home.Control("home/hub").SetVisible(true);
    EXPECT_EQ(home.adapter->pluspercent, (std::vector<float>{0, 0, 35, 0, 0, 0, 0, 0}));
    EXPECT_EQ(home.adapter->statestring[0], "(270)");
    // The labels follow at the next attribute refresh.
    EXPECT_EQ(home.Text("home/hp"), "HP 200" + Yellow("(220)"));
    home.adapter->玩家屬性();
    EXPECT_EQ(home.Text("home/hp"), "HP 200" + Yellow("(270)"));
}

TEST(HomeAttributes, AnEmptyNameShowsAQuestionMark) {
    HomeScreenHost home;
    home.ps->name = "";
    home.Open();
    EXPECT_EQ(home.Text("home/name"), "?");
    home.ps->name = "艾琳";
    home.adapter->UIset();
    EXPECT_EQ(home.Text("home/name"), "艾琳");
}

// ---------------------------------------------------------------- currencies, period, advert preview

TEST(HomeCurrencies, EachRefreshTouchesItsOwnLabels) {
    HomeScreenHost home;
    home.ps->Bluemana = 1500;
    home.ps->Redmana = 7;
    home.Open();
    EXPECT_EQ(home.Text("home/bluemana"), "1,500");
    EXPECT_EQ(home.Text("home/redmana"), "7");

    home.ps->Bluemana = 999999999;
    home.ps->Redmana = 8;
    home.adapter->ManaUI();
    EXPECT_EQ(home.Text("home/bluemana"), "999,999,999");
    EXPECT_EQ(home.Text("home/redmana"), "7");
    home.adapter->ManaUpdate();
    EXPECT_EQ(home.Text("home/redmana"), "8");
}

struct PeriodCase {
    int timeline;
    const char* shown;
};

void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.timeline; }

class HomePeriod : public ::testing::TestWithParam<PeriodCase> {};

// Timeline 15 is the last labelled period. For 16 and -3 no label is written and the text the
// scene starts with stays, which is why both expect the same string.
TEST_P(HomePeriod, ShowsTheCalendarLabelAndLeavesTheScenesTextOutsideTheCycle) {
    HomeScreenHost home;
    home.ps->Timeline = GetParam().timeline;
    home.Open();
    EXPECT_EQ(home.Text("home/time"), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Periods, HomePeriod,
                         ::testing::Values(PeriodCase{4, "1月\n尾"}, PeriodCase{9, "2月\n尾"},
                                           PeriodCase{15, "4月\n初"}, PeriodCase{16, "1月\n初"},
                                           PeriodCase{-3, "1月\n初"}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -3 becomes Minus3 and 4
                             // becomes Period4.
                             const int t = info.param.timeline;
                             return (t < 0 ? "Minus" : "Period") + std::to_string(t < 0 ? -t : t);
                         });

TEST(HomePeriod, WithoutAPlayerRecordOnlyTheLateJanuaryLabelIsShown) {
    TestEngine t;
    engine::Control root("root");
    const PlayerAdapter::Labels labels = MakeHomeLabels(root, "x");
    engine::Flowchart tips;
    BindHomeHub(t.engine.KeepAlive(std::make_unique<PlayerAdapter>(labels)), root, tips);
    t.Frame();
    EXPECT_EQ(labels.timeSet->Text(), "1月\n下旬");
    EXPECT_EQ(labels.name->Text(), "x");
    EXPECT_EQ(labels.Bluemana->Text(), "x");
}

struct AdvertCase {
    int L_mana;
    const char* amount;
};

void PrintTo(const AdvertCase& c, std::ostream* os) { *os << c.L_mana; }

class HomeAdvert : public ::testing::TestWithParam<AdvertCase> {};

TEST_P(HomeAdvert, APreviewOfTheManaAppearsAtTheFirstRefreshNotAtTheOpening) {
    HomeScreenHost home;
    home.ps->L_mana = GetParam().L_mana;
    home.Open();
    EXPECT_EQ(home.Text("home/ad_preview"), "看完廣告即可領取瑪娜。");
    home.adapter->UIset();
    EXPECT_EQ(home.Text("home/ad_preview"), std::string("目前可得：<color=#66B3FF>") + GetParam().amount + "</color>。");
}

// The amount is (level × 1000 + 1000) × 1.5 + 500: level 3 gives 4000 × 1.5 + 500 = 6500. Level
// 10000 gives 15002000, expected as 1.5002E+07, so the text follows a float format and not plain
// integer digits.
INSTANTIATE_TEST_SUITE_P(Levels, HomeAdvert,
                         ::testing::Values(AdvertCase{0, "2000"}, AdvertCase{3, "6500"}, AdvertCase{10, "17000"},
                                           AdvertCase{10000, "1.5002E+07"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.L_mana); });

TEST(HomeAdvert, TheOfferPlaysTheManaAdvertAndPaysByTheManaLevel) {
    HomeScreenHost home;
    auto& ads = home.tester.engine.KeepAlive(std::make_unique<ScriptedAdService>());
    admanager::Summon(home.tester.engine, GameSettings{});
    home.ps->L_mana = 2;
    home.ps->Bluemana = 100;
    home.Open();
    home.Tap("home/ad_mana");
    EXPECT_TRUE(home.Shown("ad/notready")) << "the advert asked for at the start has not loaded yet";
    home.Tap("ad/notready_ok");

    ads.FinishLoad();
    home.Tap("home/ad_mana");
    ASSERT_EQ(ads.shows, 1);
    ads.WatchAndClose();
    EXPECT_EQ(home.ps->Bluemana, 100 + 5000) << "(2 × 1000 + 1000) × 1.5 + 500";
    EXPECT_TRUE(home.Shown("ad/mana_text"));
    EXPECT_EQ(home.Text("home/bluemana"), "5,100");
}

// ---------------------------------------------------------------- story replays and the goal

struct StageCase {
    int gevent;
    std::set<int> replays;
    std::string goal;
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << c.gevent; }

class HomeStoryStage : public ::testing::TestWithParam<StageCase> {};

TEST_P(HomeStoryStage, ShowsTheChaptersReachedAndTheGoalOfTheStage) {
    HomeScreenHost home;
    home.ps->Gevent = GetParam().gevent;
    home.Open();
    for (int chapter = 1; chapter <= 4; ++chapter)
        EXPECT_EQ(home.Shown("home/story-" + std::to_string(chapter)), GetParam().replays.count(chapter) == 1)
            << "chapter " << chapter;
    EXPECT_EQ(home.Text("home/target"), GetParam().goal);
}

// Chapter n becomes visible from Gevent 2n - 1, so chapter 3 appears at 5. The goal moves on at
// the even stages instead: 0 and 1 share a boss, as do 2 and 3, and 4 and 5. Stage 6 names the
// last boss and 7 shows the ending text.
INSTANTIATE_TEST_SUITE_P(Stages, HomeStoryStage,
                         ::testing::Values(StageCase{0, {}, Goal("荊棘守衛")}, StageCase{1, {1}, Goal("荊棘守衛")},
                                           StageCase{2, {1}, Goal("墮落樹靈")}, StageCase{3, {1, 2}, Goal("墮落樹靈")},
                                           StageCase{4, {1, 2}, Goal("時之看守者")},
                                           StageCase{5, {1, 2, 3}, Goal("時之看守者")},
                                           StageCase{6, {1, 2, 3}, Goal("鳥籠之主")},
                                           StageCase{7, {1, 2, 3, 4}, "<結局>"}),
                         [](const auto& info) { return "Gevent" + std::to_string(info.param.gevent); });

TEST(HomeStoryStage, AReplayAsksTheStoryScreenForItsChapterWithoutSaving) {
    HomeScreenHost home;
    home.ps->Gevent = 7;
    home.ps->readStoryID = 4;
    home.Open();
    EXPECT_EQ(home.ps->readStoryID, 0) << "opening the hub clears a replay request";
    // Read after Open, so the comparison below covers the tap alone and not writes made by the
    // opening.
    const std::string saved = home.tester.ReadFile(kPlayerFile);

    home.Tap("home/story-3");
    EXPECT_EQ(home.ps->readStoryID, 3);
    EXPECT_EQ(home.NextScreen(), 1);
    EXPECT_EQ(home.tester.ReadFile(kPlayerFile), saved);
}

// ---------------------------------------------------------------- skipping to the end of the period

struct JumpCase {
    const char* name;
    int gevent, timeline, pending;
    bool toStory;  // a chapter is then due: the story screen comes next
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class HomeJumpTime : public ::testing::TestWithParam<JumpCase> {};

// The last period comes and the stage stays: a boss beaten is never to be met again, its chapter follows.
TEST_P(HomeJumpTime, AfterConfirmingTheLastPeriodComesAndADueChapterIsTold) {
    const JumpCase& c = GetParam();
    HomeScreenHost home;
    home.ps->Gevent = c.gevent;
    home.ps->Timeline = c.timeline;
    home.ps->PendingStory = c.pending;
    home.Open();

    home.Tap("home/jumptime");
    EXPECT_TRUE(home.Shown("home/jumptime_dialog"));
    EXPECT_EQ(home.ps->Timeline, c.timeline) << "nothing happens before the player confirms";
    home.Tap("home/jumptime_yes");

    EXPECT_FALSE(home.Shown("home/jumptime_dialog"));
    EXPECT_EQ(home.ps->Timeline, 15);
    EXPECT_EQ(home.ps->Gevent, c.gevent);
    EXPECT_EQ(home.Text("home/time"), "4月\n初");
    const std::string saved = home.tester.ReadFile(kPlayerFile);
    EXPECT_NE(saved.find(",\"Gevent\":" + std::to_string(c.gevent) + ",\"Timeline\":15,"), std::string::npos)
        << saved;
    EXPECT_EQ(home.Shown("loading/panel"), c.toStory);
    if (c.toStory) {
        EXPECT_EQ(home.NextScreen(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, HomeJumpTime,
    ::testing::Values(JumpCase{"Beginner", 0, 4, 0, false}, JumpCase{"FirstCycle", 1, 4, 0, false},
                      JumpCase{"FirstBossBeaten", 2, 4, 0, true}, JumpCase{"SecondCycle", 3, 4, 0, false},
                      JumpCase{"SecondBossBeaten", 4, 4, 0, true}, JumpCase{"ThirdCycle", 5, 4, 0, false},
                      JumpCase{"ThirdBossBeaten", 6, 4, 0, true}, JumpCase{"LastCycle", 7, 4, 0, false},
                      JumpCase{"BossBeatenAtTheBossPeriod", 4, 15, 0, true},
                      JumpCase{"BossRunLostAtTheBossPeriod", 3, 15, 1, true},
                      JumpCase{"BossWaitingAtTheBossPeriod", 3, 15, 0, false},
                      JumpCase{"FinalBossBeatenAtTheBossPeriod", 7, 15, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HomeJumpTime, CancellingChangesNothing) {
    HomeScreenHost home;
    home.ps->Gevent = 4;
    home.ps->Timeline = 6;
    home.Open();
    const std::string saved = home.tester.ReadFile(kPlayerFile);
    home.Tap("home/jumptime");
    home.Tap("home/jumptime_no");
    EXPECT_FALSE(home.Shown("home/jumptime_dialog"));
    EXPECT_EQ(home.ps->Timeline, 6);
    EXPECT_EQ(home.ps->Gevent, 4);
    EXPECT_EQ(home.Text("home/time"), "2月\n上旬");
    EXPECT_EQ(home.tester.ReadFile(kPlayerFile), saved);
}

// ---------------------------------------------------------------- the first-time tip

struct TipCase {
    const char* name;
    int timeline, rebirths, tips;
    bool shown;
};

void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class HomeFirstTip : public ::testing::TestWithParam<TipCase> {};

TEST_P(HomeFirstTip, ShowsOnlyRightAfterTheOpeningStory) {
    HomeScreenHost home;
    home.ps->Timeline = GetParam().timeline;
    home.ps->RebirthTime = GetParam().rebirths;
    home.ps->Tips = GetParam().tips;
    home.Open();
    home.tester.Frame();
    EXPECT_EQ(home.Shown("home/tip"), GetParam().shown);
}

// The tip needs Timeline 0, RebirthTime 1 and Tips 0 together. The first row meets all three, and
// each other row changes a single one of them, so a failure points at the condition that broke.
INSTANTIATE_TEST_SUITE_P(Gate, HomeFirstTip,
                         ::testing::Values(TipCase{"JustPastTheOpening", 0, 1, 0, true},
                                           TipCase{"AlreadyShown", 0, 1, 1, false},
                                           TipCase{"LaterInTheCycle", 1, 1, 0, false},
                                           TipCase{"AtTheBossPeriod", 15, 1, 0, false},
                                           TipCase{"BeforeTheOpeningEnded", 0, 0, 0, false},
                                           TipCase{"ALaterCycle", 0, 2, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HomeFirstTip, RunsToItsEndOnceAndCountsItselfShown) {
    HomeScreenHost home;
    home.ps->RebirthTime = 1;
    home.Open();
    home.HoldSpeech();
    home.AllowBubbles(4);
    home.tester.Run(3);
    ASSERT_TRUE(home.Shown("home/tip"));
    const std::string first = home.Text("home/tip_line");
    EXPECT_EQ(home.Text("home/tip_speaker"), "羽音");
    EXPECT_FALSE(first.empty());

    // The box covers the hub: a tap on the way out lands on it.
    home.Tap("home/explore");
    EXPECT_EQ(home.NextScreen(), -1);
    // A refresh while the tip shows does not start it again.
    home.adapter->UIset();
    home.tester.Frame();
    EXPECT_EQ(home.Text("home/tip_line"), first);

    // Twenty steps are an upper bound: a tip that never closes fails the check after the loop
    // instead of hanging the test.
    for (int step = 0; step < 20 && home.Shown("home/tip"); ++step) {
        home.Tap("home/tip_next");
        home.tester.Run(2);
    }
    EXPECT_FALSE(home.Shown("home/tip"));
    // Both the record and the file must hold the count, because Tips 0 is what lets the tip start.
    EXPECT_EQ(home.ps->Tips, 1);
    EXPECT_NE(home.tester.ReadFile(kPlayerFile).find("\"Tips\":1,"), std::string::npos);
    home.adapter->UIset();
    home.tester.Frame();
    EXPECT_FALSE(home.Shown("home/tip"));
}

// ---------------------------------------------------------------- what the opening sets going

TEST(HomeOpening, ResetsTheGameSpeedAndStampsTheClockRecord) {
    HomeScreenHost home;
    home.tester.engine.Time().timeScale = 3;
    home.Open();
    EXPECT_EQ(home.tester.engine.Time().timeScale, 1);
    // The whole file is compared, so the test clock has to stand at exactly this moment, and the
    // numbers are written without leading zeros.
    EXPECT_EQ(home.tester.ReadFile("/newRHT.json"), R"({"Y":2026,"M":1,"D":2,"H":10,"min":0,"sec":0})");
}

}  // namespace
