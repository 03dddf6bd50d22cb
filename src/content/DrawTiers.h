#pragma once
#include <array>

#include "content/DrawPool.h"

// Where each tier of a draw falls in each pool: inclusive index ranges, every
// index of a range equally likely. A pool must be long enough for its last range.
class DrawTiers {
public:
    struct Range {
        int first;
        int last;
    };
    static constexpr int kTiers = 5;

    // The index range of `tier` (1..5) in `pool`.
    static constexpr Range Of(DrawPool pool, int tier) {
        return kRanges[static_cast<int>(pool)][static_cast<std::size_t>(tier - 1)];
    }
    // How many records the pool needs.
    static constexpr int MinimumSize(DrawPool pool) {
        int last = 0;
        for (const Range& r : kRanges[static_cast<int>(pool)]) last = r.last > last ? r.last : last;
        return last + 1;
    }

private:
    // Rows in pool order fire, water, wind, sand, light, dark, passive; columns tiers 1..5.
    // Fire's tier 4 is index 7, which its tier 3 covers too.
    static constexpr std::array<std::array<Range, kTiers>, 7> kRanges{{
        {{{0, 2}, {3, 5}, {6, 7}, {7, 7}, {8, 9}}},
        {{{0, 1}, {2, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {{{0, 2}, {3, 4}, {5, 6}, {7, 7}, {8, 8}}},
        {{{0, 1}, {2, 3}, {4, 4}, {5, 5}, {6, 6}}},
        {{{0, 2}, {3, 4}, {5, 5}, {6, 6}, {7, 7}}},
        {{{0, 1}, {2, 3}, {4, 4}, {5, 5}, {6, 6}}},
        {{{0, 11}, {12, 24}, {25, 35}, {36, 47}, {48, 54}}},
    }};
};
