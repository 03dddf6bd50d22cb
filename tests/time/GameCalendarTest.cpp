/*
 * Checks GameCalendar::PeriodLabel against a written-out table, one run of the single
 * parameterized test per timeline value. Values 0 to 15 have labels; the neighbours -1 and 16 and
 * the extremes of int must give none.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "time/GameCalendar.h"

namespace {

struct PeriodCase {
    int timeline;
    std::optional<std::string_view> label;
};

void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.timeline; }

class GameCalendarLabel : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(GameCalendarLabel, IsTheTablesOrNoneOutsideTheCycle) {
    // Both sides are optionals, so an empty label would not pass for a missing one.
    EXPECT_EQ(GameCalendar::PeriodLabel(GetParam().timeline), GetParam().label);
}

// Test names may hold only letters, digits and underscores, so negative values need a word instead
// of their number.
std::string PeriodName(const ::testing::TestParamInfo<PeriodCase>& info) {
    switch (info.param.timeline) {
        case -1: return "JustBeforeTheCycle";
        case 16: return "JustAfterTheCycle";
        case INT_MIN: return "Lowest";
        case INT_MAX: return "Highest";
        default: return "Period" + std::to_string(info.param.timeline);
    }
}

// Five periods make a month: 7 / 5 = 1 picks the second month and 7 % 5 = 2 its third label, 中旬.
// Period 15 opens the fourth month, and the cycle ends there.
INSTANTIATE_TEST_SUITE_P(
    Periods, GameCalendarLabel,
    ::testing::Values(PeriodCase{0, "1月\n初"}, PeriodCase{1, "1月\n上旬"}, PeriodCase{2, "1月\n中旬"},
                      PeriodCase{3, "1月\n下旬"}, PeriodCase{4, "1月\n尾"}, PeriodCase{5, "2月\n初"},
                      PeriodCase{6, "2月\n上旬"}, PeriodCase{7, "2月\n中旬"}, PeriodCase{8, "2月\n下旬"},
                      PeriodCase{9, "2月\n尾"}, PeriodCase{10, "3月\n初"}, PeriodCase{11, "3月\n上旬"},
                      PeriodCase{12, "3月\n中旬"}, PeriodCase{13, "3月\n下旬"}, PeriodCase{14, "3月\n尾"},
                      PeriodCase{15, "4月\n初"}, PeriodCase{-1, std::nullopt}, PeriodCase{16, std::nullopt},
                      PeriodCase{INT_MIN, std::nullopt}, PeriodCase{INT_MAX, std::nullopt}),
    PeriodName);

}  // namespace
