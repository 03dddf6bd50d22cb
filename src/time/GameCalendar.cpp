/*
 * Turns a period number into its label by direct index, five entries to a month, so 7 gives
 * "2月\n中旬"; the range check keeps negative numbers from the unsigned cast.
 */
#include "time/GameCalendar.h"

#include <array>

namespace {

constexpr std::array<std::string_view, GameCalendar::kLastPeriod + 1> kLabels{
    "1月\n初", "1月\n上旬", "1月\n中旬", "1月\n下旬", "1月\n尾",
    "2月\n初", "2月\n上旬", "2月\n中旬", "2月\n下旬", "2月\n尾",
    "3月\n初", "3月\n上旬", "3月\n中旬", "3月\n下旬", "3月\n尾",
    "4月\n初",
};

}  // namespace

std::optional<std::string_view> GameCalendar::PeriodLabel(int timeline) {
    if (timeline < kFirstPeriod || timeline > kLastPeriod) return std::nullopt;
    return kLabels[static_cast<std::size_t>(timeline)];
}
