/*
 * Checks the tier odds for each rarity sum from 2 to 10 against a table of percentages, then the
 * number of rolls behind them. Rolls gives how many results the tier roll has at a sum and
 * Outcomes how many of those land on one tier, so a tier's chance is the second divided by the
 * first.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "crafting/DrawOdds.h"

namespace {

// The tiers' chances at one rarity sum, in per cent, tier 1 first, as the game's rules give them.
struct SumCase {
    int sum;
    std::array<int, 5> percent;
};

void PrintTo(const SumCase& c, std::ostream* os) { *os << "sum " << c.sum; }

class DrawOddsChances : public ::testing::TestWithParam<SumCase> {};

TEST_P(DrawOddsChances, EachTierHasTheRulesShareOfTheRoll) {
    const SumCase& c = GetParam();
    const int rolls = DrawOdds::Rolls(c.sum);
    int total = 0;
    for (int tier = 1; tier <= 5; ++tier) {
        const int outcomes = DrawOdds::Outcomes(c.sum, tier);
        // Multiplying across keeps the comparison in whole numbers. At a sum of 3, tier 1 has one
        // outcome of two, and 1 * 100 equals 50 * 2.
        EXPECT_EQ(outcomes * 100, c.percent[static_cast<std::size_t>(tier - 1)] * rolls) << "tier " << tier;
        total += outcomes;
    }
    EXPECT_EQ(total, rolls) << "every roll gives exactly one tier";
}

// Two materials of grades 1 to 5 can make just these sums.
INSTANTIATE_TEST_SUITE_P(Sums, DrawOddsChances,
                         ::testing::Values(SumCase{2, {100, 0, 0, 0, 0}}, SumCase{3, {50, 50, 0, 0, 0}},
                                           SumCase{4, {34, 66, 0, 0, 0}}, SumCase{5, {31, 29, 40, 0, 0}},
                                           SumCase{6, {26, 24, 50, 0, 0}}, SumCase{7, {11, 19, 50, 20, 0}},
                                           SumCase{8, {11, 19, 30, 40, 0}}, SumCase{9, {6, 14, 30, 40, 10}},
                                           SumCase{10, {6, 14, 20, 30, 30}}),
                         [](const auto& info) { return "Sum" + std::to_string(info.param.sum); });

TEST(DrawOdds, OnlyTheSumsOfThreeAndMoreRollAndASecondRollPicksThePassivePoolOnceInThree) {
    EXPECT_EQ(DrawOdds::Rolls(2), 1);
    EXPECT_EQ(DrawOdds::Rolls(3), 2);
    for (int sum = 4; sum <= 10; ++sum) EXPECT_EQ(DrawOdds::Rolls(sum), 100) << sum;
    EXPECT_EQ(DrawOdds::kPoolRolls, 3);
    EXPECT_EQ(DrawOdds::kPassiveRolls, 1);
}

}  // namespace
