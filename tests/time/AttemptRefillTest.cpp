#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "time/AttemptRefill.h"

namespace {

using State = AttemptRefill::State;

struct RefillCase {
    const char* name;
    int attempts;
    std::int64_t secondsCounted;
    State state;
    std::int64_t secondsLeft;
};

// The hour of a spent attempt, at its edges and with the clock set back.
constexpr RefillCase kCases[] = {
    {"ThereStaysThereHoweverItsStampLies", 1, -90000, State::Ready, 0},
    {"ThereAfterLongIsStillJustThere", 1, 99999, State::Ready, 0},
    {"JustSpentCountsTheWholeHour", 0, 0, State::Counting, 3600},
    {"ASecondBeforeTheHourStillCounts", 0, 3599, State::Counting, 1},
    {"OnTheHourComesBack", 0, 3600, State::Refilled, 0},
    {"LongAfterTheHourComesBack", 0, 86400, State::Refilled, 0},
    {"AClockSetBackLengthensTheCountdown", 0, -600, State::Counting, 4200},
};

class AttemptRefillRule : public ::testing::TestWithParam<RefillCase> {};

TEST_P(AttemptRefillRule, DecidesFromTheAttemptsAndTheSecondsCounted) {
    const RefillCase& c = GetParam();
    const AttemptRefill::Outcome outcome = AttemptRefill::Decide(c.attempts, c.secondsCounted);
    EXPECT_EQ(outcome.state, c.state);
    EXPECT_EQ(outcome.secondsLeft, c.secondsLeft);
}

INSTANTIATE_TEST_SUITE_P(TowerAttempt, AttemptRefillRule, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefillCase>& info) { return std::string(info.param.name); });

}  // namespace
