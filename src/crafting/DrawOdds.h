#pragma once
#include <algorithm>
#include <array>
#include <cstddef>

// The odds of one draw, in one place: which tier a roll gives at each rarity
// sum of the two slotted materials, and how the second roll picks between the
// element's pool and the passive pool. The draw rolls against these tables
// and the rates panel counts its chances off them, so what the player is told
// is what the draw does.
class DrawOdds {
public:
    static constexpr int kLowestSum = 2;
    static constexpr int kHighestSum = 10;
    // The pool roll k is 0 .. kPoolRolls - 1; below kPassiveRolls it picks the passive pool.
    static constexpr int kPoolRolls = 3;
    static constexpr int kPassiveRolls = 1;

    // Only validated content reaches the draw (rarities 1..5); any other sum is held to the table's ends.
    static constexpr int ClampSum(int sum) { return std::clamp(sum, kLowestSum, kHighestSum); }
    // How many outcomes the tier roll has at a sum: the roll is 0 .. Rolls - 1, and 1 means none is made.
    static constexpr int Rolls(int sum) { return RowOf(sum).rolls; }
    // The tier (1..5) a roll gives at a sum: the first band holding the roll.
    static constexpr int TierOf(int sum, int roll) {
        const Row& row = RowOf(sum);
        for (std::size_t i = 0; i < row.count; ++i)
            if (roll <= row.bands[i].lastRoll) return row.bands[i].tier;
        return row.bands[row.count - 1].tier;
    }
    // How many of the sum's roll outcomes give the tier.
    static constexpr int Outcomes(int sum, int tier) {
        const Row& row = RowOf(sum);
        int previous = -1;
        for (std::size_t i = 0; i < row.count; ++i) {
            if (row.bands[i].tier == tier) return row.bands[i].lastRoll - previous;
            previous = row.bands[i].lastRoll;
        }
        return 0;
    }

private:
    struct Band {
        int tier;
        int lastRoll;  // the band holds the rolls after the previous band's last, up to this one
    };
    struct Row {
        int rolls;
        std::size_t count;
        std::array<Band, 5> bands;  // highest tier first: the low rolls are the lucky ones
    };

    static constexpr const Row& RowOf(int sum) { return kRows[static_cast<std::size_t>(ClampSum(sum) - kLowestSum)]; }

    // Sums 2 .. 10. At 2 there is no roll; at 3 an even choice of two; from 4 a roll of 0 .. 99.
    static constexpr std::array<Row, kHighestSum - kLowestSum + 1> kRows{{
        {1, 1, {{{1, 0}}}},
        {2, 2, {{{2, 0}, {1, 1}}}},
        {100, 2, {{{2, 65}, {1, 99}}}},
        {100, 3, {{{3, 39}, {2, 68}, {1, 99}}}},
        {100, 3, {{{3, 49}, {2, 73}, {1, 99}}}},
        {100, 4, {{{4, 19}, {3, 69}, {2, 88}, {1, 99}}}},
        {100, 4, {{{4, 39}, {3, 69}, {2, 88}, {1, 99}}}},
        {100, 5, {{{5, 9}, {4, 49}, {3, 79}, {2, 93}, {1, 99}}}},
        {100, 5, {{{5, 29}, {4, 59}, {3, 79}, {2, 93}, {1, 99}}}},
    }};
};
