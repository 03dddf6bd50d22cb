#include "growth/TrainingPayout.h"

#include <algorithm>

int TrainingPayout::PeriodsAway(int secondsAway) {
    if (secondsAway > kLongestAway) return kMostPeriods;
    return secondsAway / kPeriodSeconds;
}

TrainingPayout::Amounts TrainingPayout::InFull(const Levels& levels, std::int64_t periods) {
    Amounts amounts{};
    for (int kind = 0; kind < TrainningSystem::kKinds; ++kind) {
        const auto index = static_cast<std::size_t>(kind);
        amounts[index] = TrainningSystem::GainOf(kind, levels[index]) * periods;
    }
    return amounts;
}

TrainingPayout::Amounts TrainingPayout::Direct(const Amounts& full) {
    Amounts amounts{};
    std::transform(full.begin(), full.end(), amounts.begin(), [](std::int64_t amount) { return amount * 3 / 10; });
    return amounts;
}

bool TrainingPayout::AnyLevel(const Levels& levels) {
    return std::any_of(levels.begin(), levels.end(), [](std::int32_t level) { return level > 0; });
}

void TrainingPayout::PayInto(PlayerSys& record, const Amounts& amounts) {
    for (int kind = 0; kind < TrainningSystem::kKinds; ++kind)
        TrainningSystem::AddGain(record, kind, amounts[static_cast<std::size_t>(kind)]);
}
