#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local calendar date and time of day.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

// The device's local date and time. It follows the system clock unless it was
// set (by --clock or a script), after which it runs on from the set moment by
// the time the engine reports as passed.
class LocalClock {
public:
    // Seconds since the epoch, now.
    std::int64_t Now() const;
    DateTime NowLocal() const { return ToLocal(Now()); }

    void Set(std::int64_t epochSeconds);
    void Advance(double seconds);
    // Real time passed since the last frame; moves a set clock on.
    void OnFramePassed(double realSeconds);
    // `frames` frames of `realSeconds` each, added one by one as that many frames would.
    void OnFramesPassed(double realSeconds, int frames);
    bool IsSet() const { return set_; }

    static DateTime ToLocal(std::int64_t epochSeconds);
    static std::int64_t FromLocal(const DateTime& local);

    // Whether a date-time names a real moment: a month 1..12, a day that month has
    // (29 February only in a leap year), hours 0..23, minutes and seconds 0..59.
    static bool IsReal(const DateTime& local);
    static int DaysInMonth(int year, int month);
    // Seconds from `from` to `to` as plain calendar arithmetic on the two local
    // date-times (no time zone or daylight-saving shift); negative when `to` is
    // earlier. Defined for any field values, real or not.
    static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);
    // The moment a stamp made at `now` keeps: `stored` while it is a real moment ahead of `now` by at
    // most `furthestAhead` seconds (a clock set back), else `now`. Such a stamp never moves back.
    static DateTime NotBefore(const DateTime& stored, const DateTime& now, std::int64_t furthestAhead);
    // "2026-01-02T10:00:00" (local time; a trailing zone is not accepted); nullopt for a moment IsReal refuses.
    static std::optional<std::int64_t> ParseIso(std::string_view text);
    static std::string FormatIso(std::int64_t epochSeconds);

private:
    bool set_ = false;
    double base_ = 0;
    double passed_ = 0;
};

}  // namespace engine
