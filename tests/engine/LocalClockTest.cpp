/*
 * Checks the clock's calendar arithmetic on plain DateTime values: which of them exist, and how
 * many seconds lie between two. Both halves work from a table, with one test body per table and
 * the case's name as the test's suffix. No clock object is set or advanced here; the two functions
 * are static and depend on their arguments alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/LocalClock.h"

namespace {

using engine::DateTime;
using engine::LocalClock;

struct RealCase {
    const char* name;
    // Filled in the order year, month, day, hour, minute, second.
    DateTime when;
    bool real;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }

// A century year is a leap year only when 400 divides it: 2000 has a 29 February and 1900 has
// none. The other false cases put one field just outside its range, such as hour 24 or day 0.
const RealCase kRealCases[] = {
    {"NewYear", {2026, 1, 1, 0, 0, 0}, true},
    {"LastSecondOfTheYear", {2026, 12, 31, 23, 59, 59}, true},
    {"LeapDay", {2028, 2, 29, 12, 0, 0}, true},
    {"LeapDayOfA400Year", {2000, 2, 29, 12, 0, 0}, true},
    {"LeapDayOfACentury", {1900, 2, 29, 12, 0, 0}, false},
    {"LeapDayOfAnOrdinaryYear", {2026, 2, 29, 12, 0, 0}, false},
    {"Thirty1stOfApril", {2026, 4, 31, 12, 0, 0}, false},
    {"Thirty1stOfMay", {2026, 5, 31, 12, 0, 0}, true},
    {"Month13", {2026, 13, 1, 12, 0, 0}, false},
    {"Month0", {2026, 0, 1, 12, 0, 0}, false},
    {"Day0", {2026, 1, 0, 12, 0, 0}, false},
    {"Hour24", {2026, 1, 2, 24, 0, 0}, false},
    {"NegativeHour", {2026, 1, 2, -1, 0, 0}, false},
    {"Minute60", {2026, 1, 2, 10, 60, 0}, false},
    {"Second60", {2026, 1, 2, 10, 0, 60}, false},
    {"NegativeSecond", {2026, 1, 2, 10, 0, -1}, false},
};

class LocalClockIsReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(LocalClockIsReal, OnlyDatesTheCalendarHasAndTimesOfOneDay) {
    EXPECT_EQ(LocalClock::IsReal(GetParam().when), GetParam().real);
}

INSTANTIATE_TEST_SUITE_P(LocalClock, LocalClockIsReal, ::testing::ValuesIn(kRealCases),
                         [](const ::testing::TestParamInfo<RealCase>& info) { return std::string(info.param.name); });

struct SpanCase {
    const char* name;
    DateTime from, to;
    // Counted from `from` to `to`, so negative when `to` is the earlier one.
    std::int64_t seconds;
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

// FromTheEpoch is 20455 days and 10 hours: 20455 * 86400 + 36000 = 1767348000. Month 13, which
// IsReal refuses, still counts here and carries into the next year. The extreme years lie
// 4294967295 apart, a difference no 32-bit int can hold, so the arithmetic has to be wider than
// the fields.
const SpanCase kSpanCases[] = {
    {"OneHour", {2026, 1, 2, 10, 0, 0}, {2026, 1, 2, 11, 0, 0}, 3600},
    {"Backwards", {2026, 1, 2, 10, 0, 0}, {2026, 1, 2, 9, 0, 0}, -3600},
    {"OverMidnight", {2026, 1, 2, 23, 59, 30}, {2026, 1, 3, 0, 0, 15}, 45},
    {"OverTheMonthEnd", {2026, 1, 31, 23, 0, 0}, {2026, 2, 1, 1, 0, 0}, 7200},
    {"OverTheLeapDay", {2028, 2, 28, 12, 0, 0}, {2028, 3, 1, 12, 0, 0}, 2 * 86400},
    {"OverAnOrdinaryFebruary", {2026, 2, 28, 12, 0, 0}, {2026, 3, 1, 12, 0, 0}, 86400},
    {"OverNewYear", {2025, 12, 31, 23, 0, 0}, {2026, 1, 1, 0, 30, 0}, 5400},
    {"AWholeLeapYear", {2028, 1, 1, 0, 0, 0}, {2029, 1, 1, 0, 0, 0}, 366 * 86400},
    // Plain calendar arithmetic: a daylight-saving change would not show.
    {"FromTheEpoch", {1970, 1, 1, 0, 0, 0}, {2026, 1, 2, 10, 0, 0}, 1767348000},
    // Any field values give a number, never undefined behaviour.
    {"Month13IsNextJanuary", {2026, 13, 1, 0, 0, 0}, {2027, 1, 1, 0, 0, 0}, 0},
    {"ExtremeYears", {-2147483647 - 1, 1, 1, 0, 0, 0}, {2147483647, 1, 1, 0, 0, 0}, 135536076769968000},
};

class LocalClockSecondsBetween : public ::testing::TestWithParam<SpanCase> {};

TEST_P(LocalClockSecondsBetween, IsThePlainDifferenceOfTheTwoDateTimes) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(LocalClock::SecondsBetween(c.from, c.to), c.seconds);
    // Swapping the ends may change nothing but the sign, so each row also tests the opposite
    // direction, carries over month and year ends included.
    EXPECT_EQ(LocalClock::SecondsBetween(c.to, c.from), -c.seconds);
}

INSTANTIATE_TEST_SUITE_P(LocalClock, LocalClockSecondsBetween, ::testing::ValuesIn(kSpanCases),
                         [](const ::testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

}  // namespace
