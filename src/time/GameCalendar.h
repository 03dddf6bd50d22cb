#pragma once
#include <optional>
#include <string_view>

// The in-game calendar of a story cycle: sixteen periods from early January
// (0) to early April (15), five to a month (初, 上旬, 中旬, 下旬, 尾) and April's
// start alone. The period is the player record's `Timeline`; this class owns
// only the labels every screen shows for it.
class GameCalendar {
public:
    static constexpr int kFirstPeriod = 0;
    // Early April: the cycle's boss stage opens and time stands still.
    static constexpr int kLastPeriod = 15;

    // The label of a period ("1月\n初"), or none for a value outside 0..15.
    static std::optional<std::string_view> PeriodLabel(int timeline);
};
