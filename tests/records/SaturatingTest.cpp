/*
 * Runs a table of sums through AddCapped, which changes a field in place, and SaturatingAdd, which
 * returns the result, and expects the same answer from both. Results stay between the lowest
 * 32-bit value and the given cap.
 */
#include <gtest/gtest.h>

#include <limits>

#include "records/Saturating.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int32_t kCurrencyCap = 999'999'999;

struct SumCase {
    const char* name;
    std::int32_t value;
    // Wider than the value, so an amount may lie far outside the 32-bit range.
    std::int64_t amount;
    std::int32_t cap;
    std::int32_t expected;
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class SaturatingSum : public ::testing::TestWithParam<SumCase> {};

TEST_P(SaturatingSum, NeverWrapsAndStopsAtTheCap) {
    const SumCase& c = GetParam();
    std::int32_t field = c.value;
    AddCapped(field, c.amount, c.cap);
    EXPECT_EQ(field, c.expected);
    EXPECT_EQ(SaturatingAdd(c.value, c.amount, c.cap), c.expected);
    // Without a cap argument the limit must be the 32-bit maximum, so only rows with that cap can
    // check the shorter call.
    if (c.cap == kMax) {
        EXPECT_EQ(SaturatingAdd(c.value, c.amount), c.expected);
    }
}

// LargestAmount and SmallestAmount would overflow even a 64-bit sum. FromBottomToTop widens kMax
// first, because the difference, 4294967295, does not fit in 32 bits. JustUnderTheCurrencyCap
// lands exactly on the cap: 999999990 + 9 = 999999999.
INSTANTIATE_TEST_SUITE_P(
    Saturating, SaturatingSum,
    ::testing::Values(SumCase{"Plain", 40, 2, kMax, 42}, SumCase{"Negative", 40, -50, kMax, -10},
                      SumCase{"OneOverTheTop", kMax, 1, kMax, kMax}, SumCase{"OneUnderTheBottom", kMin, -1, kMax, kMin},
                      SumCase{"TopPlusTop", kMax, kMax, kMax, kMax},
                      SumCase{"LargestAmount", 5, kMax64, kMax, kMax},
                      SumCase{"SmallestAmount", -5, kMin64, kMax, kMin},
                      SumCase{"FromBottomToTop", kMin, std::int64_t{kMax} - kMin, kMax, kMax},
                      SumCase{"JustUnderTheCurrencyCap", 999'999'990, 9, kCurrencyCap, kCurrencyCap},
                      SumCase{"PastTheCurrencyCap", 999'999'990, 100, kCurrencyCap, kCurrencyCap},
                      SumCase{"HugeRewardAtTheCurrencyCap", kCurrencyCap, kMax64, kCurrencyCap, kCurrencyCap},
                      SumCase{"AboveTheCapComesDown", 1'500'000'000, 0, kCurrencyCap, kCurrencyCap},
                      SumCase{"PriceUnderTheCap", 500, -300, kCurrencyCap, 200},
                      SumCase{"AttributeCap", 9'999'000, 5'000, 9'999'999, 9'999'999}),
    [](const ::testing::TestParamInfo<SumCase>& info) { return std::string(info.param.name); });

}  // namespace
