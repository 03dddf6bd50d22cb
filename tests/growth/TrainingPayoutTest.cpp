#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "growth/TrainingPayout.h"
#include "records/PlayerSys.h"

namespace {

// ---- the periods a time away counts for --------------------------------------------------------

struct AwayCase {
    const char* name;
    int secondsAway;
    int periods;
};

constexpr AwayCase kAwayCases[] = {
    {"LessThanAPeriodCountsNone", 29, 0},
    {"APeriodAndAHalfCountsOne", 45, 1},
    {"TheLastSecondBeforeTheCapCountsItsOwnPeriods", 7229, 240},
    {"JustUnderTwoHoursCountsWholePeriods", 7199, 239},
    {"PastTheCapCountsTwoHours", 7230, 240},
    {"ADayCountsTwoHours", 86400, 240},
    {"AClockSetBackCountsBelowZero", -95, -3},
};

class TrainingPayoutAway : public ::testing::TestWithParam<AwayCase> {};

TEST_P(TrainingPayoutAway, CountsWholePeriodsUpToTwoHours) {
    EXPECT_EQ(TrainingPayout::PeriodsAway(GetParam().secondsAway), GetParam().periods);
}

INSTANTIATE_TEST_SUITE_P(TrainingPayoutRule, TrainingPayoutAway, ::testing::ValuesIn(kAwayCases),
                         [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

// ---- what the periods pay -------------------------------------------------------------------------

struct PayCase {
    const char* name;
    TrainingPayout::Levels levels;  // blue mana, hit points, magic points, stamina, reaction, proficiency, luck
    std::int64_t periods;
    TrainingPayout::Amounts full;
    TrainingPayout::Amounts direct;
};

const PayCase kPayCases[] = {
    {"NoLevelsPayNothing", {0, 0, 0, 0, 0, 0, 0}, 240, {}, {}},
    // 100 x level of blue mana and 2 x level of hit and magic points a period, the level of the rest.
    {"EachKindPaysItsGainPerLevel", {1, 1, 1, 1, 1, 1, 1}, 1, {100, 2, 2, 1, 1, 1, 1}, {30, 0, 0, 0, 0, 0, 0}},
    {"TheDirectShareIsThirtyPercentTruncated", {3, 5, 0, 7, 0, 0, 1}, 3, {900, 30, 0, 21, 0, 0, 3},
     {270, 9, 0, 6, 0, 0, 0}},
    {"NoPeriodsPayNothing", {9, 9, 9, 9, 9, 9, 9}, 0, {}, {}},
};

class TrainingPayoutAmounts : public ::testing::TestWithParam<PayCase> {};

TEST_P(TrainingPayoutAmounts, PaysEachKindInFullAndDirectly) {
    const PayCase& c = GetParam();
    const TrainingPayout::Amounts full = TrainingPayout::InFull(c.levels, c.periods);
    EXPECT_EQ(full, c.full);
    EXPECT_EQ(TrainingPayout::Direct(full), c.direct);
}

INSTANTIATE_TEST_SUITE_P(TrainingPayoutRule, TrainingPayoutAmounts, ::testing::ValuesIn(kPayCases),
                         [](const ::testing::TestParamInfo<PayCase>& info) { return std::string(info.param.name); });

TEST(TrainingPayoutRule, OnlyALevelAboveZeroCountsAsTraining) {
    EXPECT_FALSE(TrainingPayout::AnyLevel({0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(TrainingPayout::AnyLevel({0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(TrainingPayout::AnyLevel({2, 0, 0, 0, 0, 0, 0}));
}

TEST(TrainingPayoutRule, PaysIntoTheTrainedFieldsWithinTheirCaps) {
    PlayerSys record;
    record.Bluemana = PlayerSys::kCurrencyCap - 50;
    record.Hp = 10;
    TrainingPayout::PayInto(record, {100, 4, 0, 0, 0, 0, 0});
    EXPECT_EQ(record.Bluemana, PlayerSys::kCurrencyCap);
    EXPECT_EQ(record.Hp, 14);
}

}  // namespace
