#pragma once
#include <array>
#include <cstdint>

#include "growth/TrainningSystem.h"

class PlayerSys;

// What training pays for time, apart from files, clocks and controls: the
// periods of 30 seconds a span of time away counts for, and each kind's gain
// for a number of periods at the training levels, in full or directly (30 %).
// The live payouts, the time on other screens and the offline reward all pay
// through it. It owns nothing.
class TrainingPayout {
public:
    using Levels = std::array<std::int32_t, TrainningSystem::kKinds>;
    using Amounts = std::array<std::int64_t, TrainningSystem::kKinds>;

    static constexpr int kPeriodSeconds = 30;
    // Two hours of periods; an absence longer than kLongestAway seconds pays this many.
    static constexpr int kMostPeriods = 240;
    static constexpr int kLongestAway = 7229;

    // The whole periods an absence of `secondsAway` is offered for: negative after a clock set back.
    static int PeriodsAway(int secondsAway);
    // Each kind's gain for `periods` periods at its level.
    static Amounts InFull(const Levels& levels, std::int64_t periods);
    // 30 % of each amount, truncated, in whole numbers so that no rounding of 0.3 loses a point.
    static Amounts Direct(const Amounts& full);
    static bool AnyLevel(const Levels& levels);
    // Adds the amounts to the record's trained fields, each held within its cap.
    static void PayInto(PlayerSys& record, const Amounts& amounts);
};
