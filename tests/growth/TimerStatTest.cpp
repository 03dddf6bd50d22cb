#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/NumberText.h"
#include "growth/TrainingHome.h"

namespace {

using Levels = TrainingHome::Levels;

// Value-initialised, so all seven levels are 0: periods can pass, but there is nothing to pay for
// them.
constexpr Levels kNoLevels{};
// Blue mana 3, hit points 5, magic points 2, stamina 4, reaction 6, proficiency 1, luck 9.
constexpr Levels kMixed{3, 5, 2, 4, 6, 1, 9};
// 10800 seconds would be 360 periods of 30 seconds, well over the limit of 240, so the tests that
// use it run into the cap.
constexpr std::int64_t kThreeHours = 3 * 3600;

// The record's blue mana and six attributes, in the order Bluemana, Hp, Mp, Stamina, Speed, Power, Luk.
using Values = std::array<std::int32_t, 7>;

// Keeps the kind order of Levels, so a value and the level that raises it share an index. The
// expected arrays in ChoiceCase depend on this order.
Values ValuesOf(const PlayerSys& p) { return {p.Bluemana, p.Hp, p.Mp, p.Stamina, p.Speed, p.Power, p.Luk}; }

// A home with the training screen and the offline timer, on a record of 1000 mana and 100 of each attribute.
void Prepare(TrainingHome& h, const Levels& levels) {
    h.SetLevels(levels);
    h.record.Bluemana = 1000;
    h.record.Hp = h.record.Mp = h.record.Stamina = h.record.Speed = h.record.Power = h.record.Luk = 100;
}

// The record is filled before the frame because the training screen copies the levels when it
// opens and the offline check works from those copies. A test that needs time away has to write
// the time file before calling this.
void OpenHome(TrainingHome& h, const Levels& levels) {
    Prepare(h, levels);
    h.AddTraining();
    h.AddTimer();
    h.t.Frame();
}

bool NoticeShown(const TrainingHome& h) { return h.timer->view.Idle_Tips.Visible(); }

// --- The time away ------------------------------------------------------------------------------

// Where the stored moment is once the home screen has opened.
enum class Stored { Kept, Now };

struct AwayCase {
    const char* name;
    std::int64_t away;  // negative: the stored moment lies ahead of the clock
    Levels levels;
    int periods;        // offered
    bool notice;
    const char* span;   // as the log gives it
    Stored stored;
};

// GoogleTest picks this up to print a failing case by its name instead of dumping the bytes of the
// struct.
void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }

class OfflineAway : public ::testing::TestWithParam<AwayCase> {};

TEST_P(OfflineAway, OffersWholePeriodsCappedAtTwoHoursOnlyWhenSomethingWasTrained) {
    const AwayCase& c = GetParam();
    TrainingHome h;
    h.StampAway(c.away);
    const std::string stored = h.t.ReadFile(TrainingHome::kTimeFile);
    OpenHome(h, c.levels);

    EXPECT_EQ(h.timer->totalsec, c.away);
    EXPECT_EQ(h.timer->hsec, c.periods);
    EXPECT_EQ(h.timer->tsec, c.periods);
    EXPECT_EQ(NoticeShown(h), c.notice);
    EXPECT_TRUE(h.t.HasLine(std::string("差距：") + c.span));
    EXPECT_TRUE(h.t.HasLine("總數差秒數:" + std::to_string(c.away)));
    EXPECT_EQ(h.t.HasLine("叫出掛機窗口。"), c.away >= TimerStat::kPeriodSeconds);
    // An offer not yet claimed or dropped keeps the stored moment, so the time away keeps counting.
    // With nothing offered it moves on from now, but never back to before a moment at most a day ahead.
    EXPECT_EQ(h.timer->take, !c.notice);
    EXPECT_EQ(h.t.ReadFile(TrainingHome::kTimeFile), c.stored == Stored::Kept ? stored : h.NowText());
}

INSTANTIATE_TEST_SUITE_P(
    TimerStat, OfflineAway,
    ::testing::Values(AwayCase{"TwentyNineSeconds", 29, kMixed, 0, false, "00:00:29", Stored::Now},
                      AwayCase{"FiftyNineSeconds", 59, kMixed, 1, true, "00:00:59", Stored::Kept},
                      AwayCase{"ExactlyTheLongestByDivision", 7229, kMixed, 240, true, "02:00:29", Stored::Kept},
                      AwayCase{"OneSecondLongerByTheCap", 7230, kMixed, 240, true, "02:00:30", Stored::Kept},
                      AwayCase{"ThreeHours", kThreeHours, kMixed, 240, true, "03:00:00", Stored::Kept},
                      AwayCase{"TwoDays", 2 * 86400 + 5, kMixed, 240, true, "2.00:00:05", Stored::Kept},
                      AwayCase{"ClockSetBack", -3600, kMixed, 0, false, "-01:00:00", Stored::Kept},
                      AwayCase{"ClockSetBackADay", -86400, kMixed, 0, false, "-1.00:00:00", Stored::Kept},
                      // Left by a clock once set far ahead: waiting for the clock to reach it could take years.
                      AwayCase{"MoreThanADayAhead", -86401, kMixed, 0, false, "-1.00:00:01", Stored::Now},
                      AwayCase{"TenYearsAhead", -3653LL * 86400, kMixed, 0, false, "-3653.00:00:00", Stored::Now},
                      AwayCase{"AllLevelsZero", kThreeHours, kNoLevels, 0, false, "03:00:00", Stored::Now},
                      AwayCase{"OnlyBlueManaTrained", kThreeHours, Levels{1, 0, 0, 0, 0, 0, 0}, 240, true,
                               "03:00:00", Stored::Kept}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

// --- The reward text ----------------------------------------------------------------------------

struct TextCase {
    const char* name;
    std::int64_t away;
    Levels levels;
    // Compared as a whole, so row order, line breaks and colour tags all count.
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class OfflineText : public ::testing::TestWithParam<TextCase> {};

TEST_P(OfflineText, ListsEachKindsDirectRewardAndItsFullRewardInColour) {
    const TextCase& c = GetParam();
    TrainingHome h;
    h.StampAway(c.away);
    OpenHome(h, c.levels);
    EXPECT_EQ(h.timer->view.Get_Text.Text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    TimerStat, OfflineText,
    ::testing::Values(
        TextCase{"HitPointsLevelFiveThreeHours", kThreeHours, Levels{0, 5, 0, 0, 0, 0, 0},
                 "修煉收益(最長時間2小時)\n"
                 "生命(LV5) : +720(<color=#FFFF37>2,400</color>)\n"
                 "魔力(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "耐力(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "熟練度(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "反應(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "幸運(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "瑪娜(LV0) : +0(<color=#2894FF>0</color>)"},
        TextCase{"BlueManaLevelThreeOnePeriod", 59, Levels{3, 0, 0, 0, 0, 0, 0},
                 "修煉收益(最長時間2小時)\n"
                 "生命(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "魔力(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "耐力(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "熟練度(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "反應(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "幸運(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "瑪娜(LV3) : +90(<color=#2894FF>300</color>)"},
        TextCase{"EveryKindTwoHours", 7200, kMixed,
                 "修煉收益(最長時間2小時)\n"
                 "生命(LV5) : +720(<color=#FFFF37>2,400</color>)\n"
                 "魔力(LV2) : +288(<color=#FFFF37>960</color>)\n"
                 "耐力(LV4) : +288(<color=#FFFF37>960</color>)\n"
                 "熟練度(LV1) : +72(<color=#FFFF37>240</color>)\n"
                 "反應(LV6) : +432(<color=#FFFF37>1,440</color>)\n"
                 "幸運(LV9) : +648(<color=#FFFF37>2,160</color>)\n"
                 "瑪娜(LV3) : +21,600(<color=#2894FF>72,000</color>)"},
        // Four periods: 2.4 hit points and 8.4 stamina are paid as 2 and 8.
        TextCase{"DirectRewardsAreTruncated", 130, Levels{1, 1, 0, 7, 0, 0, 0},
                 "修煉收益(最長時間2小時)\n"
                 "生命(LV1) : +2(<color=#FFFF37>8</color>)\n"
                 "魔力(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "耐力(LV7) : +8(<color=#FFFF37>28</color>)\n"
                 "熟練度(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "反應(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "幸運(LV0) : +0(<color=#FFFF37>0</color>)\n"
                 "瑪娜(LV1) : +120(<color=#2894FF>400</color>)"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// --- Claiming, the full reward and dropping it ----------------------------------------------------

enum class Choice { Claim, Full, Drop };

struct ChoiceCase {
    const char* name;
    Choice choice;
    // The whole record after the choice, starting from the 1000 mana and 100 of each attribute
    // that Prepare sets.
    Values after;
    bool panelHidden;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class OfflineChoice : public ::testing::TestWithParam<ChoiceCase> {
protected:
    // Despite its name, getDoubleReward is expected to pay the full amount in brackets, not twice
    // the direct reward: 72000 mana against 21600.
    void Choose(Choice choice) {
        if (choice == Choice::Claim) h.timer->getNormalReward();
        else if (choice == Choice::Full) h.timer->getDoubleReward();
        else h.timer->ResetTime();
    }

    // GoogleTest builds a new fixture for each parameter, so no choice sees the files or the
    // record of another.
    TrainingHome h;
};

// Three hours away (240 periods) on the mixed levels; the choice is made 45 seconds after the screen opened.
TEST_P(OfflineChoice, PaysWhatItOffersOnceAndRestartsTheTimerFromNow) {
    const ChoiceCase& c = GetParam();
    h.StampAway(kThreeHours);
    OpenHome(h, kMixed);
    ASSERT_TRUE(NoticeShown(h));
    const std::string record = h.t.ReadFile(PlayerSys::kFileName);
    h.t.clock.Advance(45);

    Choose(c.choice);
    EXPECT_EQ(ValuesOf(h.record), c.after);
    EXPECT_TRUE(h.timer->take);
    EXPECT_EQ(h.t.ReadFile(TrainingHome::kTimeFile), TrainingHome::TimeText({2026, 1, 2, 10, 0, 45}));
    EXPECT_EQ(NoticeShown(h), !c.panelHidden);
    if (c.choice == Choice::Drop) {
        EXPECT_EQ(h.t.ReadFile(PlayerSys::kFileName), record);
    } else {
        const std::string saved = h.t.ReadFile(PlayerSys::kFileName);
        EXPECT_NE(saved.find("\"Bluemana\":" + std::to_string(c.after[0])), std::string::npos) << saved;
        EXPECT_NE(saved.find("\"Hp\":" + std::to_string(c.after[1])), std::string::npos) << saved;
        EXPECT_EQ(h.HomeLabel(&PlayerAdapter::Labels::Bluemana).Text(), engine::NumberText::Grouped(c.after[0]));
        EXPECT_EQ(h.HomeLabel(&PlayerAdapter::Labels::Hp).Text(),
                  "HP " + engine::NumberText::Grouped(c.after[1]) + "<color=yellow></color>");
    }

    // A late advert callback or a second claim finds nothing left to pay.
    h.timer->getDoubleReward();
    h.timer->getNormalReward();
    EXPECT_EQ(ValuesOf(h.record), c.after);
}

// The full reward lifts mana to 1000 + 72000 = 73000 and hit points to 100 + 2400 = 2500. Dropping
// settles the reward but leaves the panel visible, unlike the two paying choices.
INSTANTIATE_TEST_SUITE_P(
    TimerStat, OfflineChoice,
    ::testing::Values(
        // 30 %: 72000 x 0.3 mana, then 720, 288, 288, 432, 72, 648 (hit points, magic points, stamina, reaction,
        // proficiency, luck).
        ChoiceCase{"ClaimPaysThirtyPercent", Choice::Claim, {22600, 820, 388, 388, 532, 172, 748}, true},
        ChoiceCase{"FullRewardPaysAll", Choice::Full, {73000, 2500, 1060, 1060, 1540, 340, 2260}, true},
        ChoiceCase{"DropPaysNothing", Choice::Drop, {1000, 100, 100, 100, 100, 100, 100}, false}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// --- Files that cannot be used --------------------------------------------------------------------

struct FirstStartCase {
    const char* name;
    const char* text;
    // Empty for a file that parses as an object but names no real date: that case goes to the log
    // and the player is told nothing.
    std::vector<std::string> notices;  // what the player is told
};

void PrintTo(const FirstStartCase& c, std::ostream* os) { *os << c.name; }

class OfflineFirstStart : public ::testing::TestWithParam<FirstStartCase> {};

// Each of these, read as a date, would lie in the past and pay two hours.
TEST_P(OfflineFirstStart, AFileThatNamesNoRealMomentStartsTheTimerAnewWithNoReward) {
    const FirstStartCase& c = GetParam();
    TrainingHome h;
    h.t.WriteFile(TrainingHome::kTimeFile, c.text);
    OpenHome(h, kMixed);

    EXPECT_FALSE(NoticeShown(h));
    EXPECT_EQ(h.timer->hsec, 0);
    EXPECT_EQ(h.timer->tsec, 0);
    // With take already set, the reward calls have nothing to pay after a fresh start.
    EXPECT_TRUE(h.timer->take);
    EXPECT_EQ(h.t.ReadFile(TrainingHome::kTimeFile), h.NowText());
    EXPECT_EQ(h.t.engine.TakeNotices(), c.notices);
    // The two reports exclude each other: a damaged file gives the player a notice and no log
    // line, an impossible date gives the log line and no notice.
    EXPECT_EQ(h.t.HasLine("time file /Vorn_storyMSGT.json holds no real date-time; the timer starts anew"),
              c.notices.empty());
}

// Tells the player that the training time record was damaged, that the original was set aside and
// that a new record was made.
const std::vector<std::string> kDamaged{"存檔「修煉時間紀錄」已損毀，原檔已另存，已建立新的紀錄。"};

INSTANTIATE_TEST_SUITE_P(
    TimerStat, OfflineFirstStart,
    ::testing::Values(
        FirstStartCase{"NotJson", "{\"year\":2025,\"month\":1,", kDamaged},
        FirstStartCase{"NotAnObject", "[2025,1,2,10,0,0]", kDamaged},
        FirstStartCase{"TwentyNinthOfFebruaryInACommonYear",
                       "{\"year\":2025,\"month\":2,\"day\":29,\"hour\":10,\"min\":0,\"sec\":0}", {}},
        FirstStartCase{"MonthThirteen", "{\"year\":2025,\"month\":13,\"day\":1,\"hour\":10,\"min\":0,\"sec\":0}", {}},
        FirstStartCase{"HourTwentyFour", "{\"year\":2026,\"month\":1,\"day\":1,\"hour\":24,\"min\":0,\"sec\":0}", {}},
        FirstStartCase{"SecondSixty", "{\"year\":2026,\"month\":1,\"day\":1,\"hour\":9,\"min\":0,\"sec\":60}", {}},
        FirstStartCase{"YearMissing", "{\"month\":1,\"day\":1,\"hour\":10,\"min\":0,\"sec\":0}", kDamaged},
        FirstStartCase{"YearAsText", "{\"year\":\"2025\",\"month\":1,\"day\":1,\"hour\":10,\"min\":0,\"sec\":0}", kDamaged},
        FirstStartCase{"EmptyObject", "{}", kDamaged}),
    [](const ::testing::TestParamInfo<FirstStartCase>& info) { return std::string(info.param.name); });

// --- Start-up and the stored moment over time -------------------------------------------------------

TEST(TimerStat, AFirstStartWritesTheMomentOnceAndEachPayoutThenMovesIt) {
    TrainingHome h;
    OpenHome(h, kMixed);
    EXPECT_FALSE(NoticeShown(h));
    EXPECT_TRUE(h.timer->take);
    // Six whole numbers of local time, in this order.
    EXPECT_EQ(h.t.ReadFile(TrainingHome::kTimeFile),
              "{\"year\":2026,\"month\":1,\"day\":2,\"hour\":10,\"min\":0,\"sec\":0}");
    // Overwriting an existing save leaves a .bak beside it, so its absence shows that opening
    // wrote the time file a single time.
    const std::vector<std::string> entries = h.t.Entries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Vorn_storyMSGT.json.bak"), 0) << "written twice";

    // Payouts during play move the stored moment along, so time spent in the game is not counted
    // as time away later.
    h.t.Run(30);
    EXPECT_EQ(h.t.ReadFile(TrainingHome::kTimeFile), TrainingHome::TimeText({2026, 1, 2, 10, 0, 30}));
}

TEST(TimerStat, AWaitingRewardKeepsTheStoredMomentThroughPayoutsUntilItIsClaimed) {
    TrainingHome h;
    h.StampAway(kThreeHours);
    const std::string stored = h.t.ReadFile(TrainingHome::kTimeFile);
    OpenHome(h, kMixed);
    // Long enough for one payout, which would move the stored moment if no reward were waiting.
    h.t.Run(30);
    EXPECT_EQ(h.record.Hp, 110);  // the payout ran
    EXPECT_EQ(h.t.ReadFile(TrainingHome::kTimeFile), stored);

    h.timer->getNormalReward();
    h.t.Run(30);
    // Once the reward is claimed, payouts move the moment again: two runs of 30 seconds after
    // 10:00:00 give 10:01:00.
    EXPECT_EQ(h.t.ReadFile(TrainingHome::kTimeFile), TrainingHome::TimeText({2026, 1, 2, 10, 1, 0}));
}

// The timer created before the training screen still reads the levels the training screen copies.
TEST(TimerStat, TheOfflineCheckRunsAfterTheTrainingScreenCopiedTheLevelsWhicheverOpensFirst) {
    TrainingHome h;
    h.StampAway(kThreeHours);
    Prepare(h, Levels{0, 5, 0, 0, 0, 0, 0});
    h.AddTimer();
    h.AddTraining();
    h.t.Frame();
    EXPECT_TRUE(NoticeShown(h));
    EXPECT_NE(h.timer->view.Get_Text.Text().find("生命(LV5) : +720("), std::string::npos) << h.timer->view.Get_Text.Text();
    EXPECT_EQ(h.timer->ts, h.training);
    EXPECT_EQ(h.training->view.T_Hp->Text().rfind("【LV.5 】", 0), 0u);

    h.timer->getNormalReward();
    EXPECT_EQ(h.record.Hp, 820);
}

// Frames until the next 30-second payout of the attributes, which saves the stored moment too.
void RunToPayout(TrainingHome& h) {
    const std::int32_t hp = h.record.Hp;
    while (h.record.Hp == hp) h.t.Frame();
}

// The game opened again on the time file `before` left, with the clock where `before`'s is now.
void Reopen(TrainingHome& later, const TrainingHome& before, const Levels& levels) {
    later.t.clock.Set(before.t.clock.Now());
    later.t.WriteFile(TrainingHome::kTimeFile, before.t.ReadFile(TrainingHome::kTimeFile));
    OpenHome(later, levels);
}

TEST(TimerStat, LevelsBoughtWhenNothingWasOfferedArePaidOnlyForTheTimeSince) {
    TrainingHome h;
    h.StampAway(kThreeHours);
    OpenHome(h, kNoLevels);
    h.record.Bluemana = 20'000;
    h.training->UpLevel(TrainningSystem::kSizes * TrainningSystem::kMana + 2);  // 50 levels for 10,000
    h.t.clock.Advance(40);

    TrainingHome later;
    const Levels bought{50, 0, 0, 0, 0, 0, 0};
    Reopen(later, h, bought);
    EXPECT_EQ(later.timer->tsec, 1);
    later.timer->getNormalReward();
    EXPECT_EQ(later.record.Bluemana, 1000 + 1500);  // 30 % of one period of 5,000
}

TEST(TimerStat, TimeAlreadyPaidForIsNotPaidAgainAfterTheClockIsTurnedBackAndForth) {
    TrainingHome h;
    h.StampAway(kThreeHours);
    OpenHome(h, kMixed);
    h.timer->getNormalReward();
    const std::string paid = h.t.ReadFile(TrainingHome::kTimeFile);
    h.t.clock.Set(h.t.clock.Now() - 7200);
    RunToPayout(h);
    EXPECT_EQ(h.t.ReadFile(TrainingHome::kTimeFile), paid);

    h.t.clock.Set(h.t.clock.Now() + 7200 + 5);  // 35 seconds after the claim
    TrainingHome later;
    Reopen(later, h, kMixed);
    EXPECT_EQ(later.timer->hsec, 1);
    EXPECT_EQ(later.timer->tsec, 1);
}

// After a claim at 10:00:00 the clock is moved by `shift`; about 30 seconds later the payout saves the moment.
struct ShiftCase {
    const char* name;
    std::int64_t shift;
    Stored stored;
};

void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class OfflineSave : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(OfflineSave, MovesTheMomentForwardOnlyUnlessItLiesMoreThanADayAhead) {
    const ShiftCase& c = GetParam();
    TrainingHome h;
    h.StampAway(kThreeHours);
    OpenHome(h, kMixed);
    h.timer->getNormalReward();
    const std::string paid = h.t.ReadFile(TrainingHome::kTimeFile);
    h.t.clock.Set(h.t.clock.Now() + c.shift);
    RunToPayout(h);
    EXPECT_EQ(h.t.ReadFile(TrainingHome::kTimeFile), c.stored == Stored::Kept ? paid : h.NowText());
}

INSTANTIATE_TEST_SUITE_P(TimerStat, OfflineSave,
                         ::testing::Values(ShiftCase{"NoShift", 0, Stored::Now},
                                           ShiftCase{"ForwardAnHour", 3600, Stored::Now},
                                           ShiftCase{"BackTwoHours", -7200, Stored::Kept},
                                           ShiftCase{"BackADay", -86400, Stored::Kept},
                                           ShiftCase{"BackADayAndTwoMinutes", -86520, Stored::Now}),
                         [](const ::testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

TEST(TimerStat, TheLastGoodCopyStandsInForAMissingFile) {
    TrainingHome h;
    // Builds the state by hand: a valid time file, the same text as its .bak, and then the main
    // file removed.
    h.StampAway(kThreeHours);
    h.t.WriteFile(std::string(TrainingHome::kTimeFile) + ".bak", h.t.ReadFile(TrainingHome::kTimeFile));
    std::filesystem::remove(h.t.data.PathOf(TrainingHome::kTimeFile));
    OpenHome(h, kMixed);
    EXPECT_TRUE(NoticeShown(h));
    // Had the backup been ignored, this would be a first start with 0 periods and no notice.
    EXPECT_EQ(h.timer->hsec, 240);
    EXPECT_EQ(h.t.engine.TakeNotices(),
              std::vector<std::string>{"存檔「修煉時間紀錄」遺失，已改用上次的備份。"});
}

}  // namespace
