#include "engine/LocalClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

std::int64_t LocalClock::Now() const {
    if (!set_) return static_cast<std::int64_t>(std::time(nullptr));
    // A clock moved absurdly far (a script's "clock +1e300") stops just inside the int64 range,
    // since converting a double beyond it is undefined; a move by NaN counts as none.
    constexpr double kLimit = 9.2e18;
    // Floor keeps the rounding downward before 1970 too: -0.5 gives -1, where a bare cast would
    // give 0.
    double t = std::floor(base_ + passed_);
    if (std::isnan(t)) t = base_;
    return static_cast<std::int64_t>(std::clamp(t, -kLimit, kLimit));
}

void LocalClock::Set(std::int64_t epochSeconds) {
    set_ = true;
    base_ = static_cast<double>(epochSeconds);
    passed_ = 0;
}

void LocalClock::Advance(double seconds) {
    // Pins a running system clock to this moment first; Set zeroes passed_, so it has to come
    // before the addition.
    if (!set_) Set(Now());
    passed_ += seconds;
}

void LocalClock::OnFramePassed(double realSeconds) {
    if (set_) passed_ += realSeconds;
}

void LocalClock::OnFramesPassed(double realSeconds, int frames) {
    if (!set_) return;
    for (int k = 0; k < frames; ++k) passed_ += realSeconds;
}

DateTime LocalClock::ToLocal(std::int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t LocalClock::FromLocal(const DateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // A negative flag lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

bool LocalClock::IsReal(const DateTime& t) {
    if (t.month < 1 || t.month > 12) return false;
    return t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

int LocalClock::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Century years are leap only when divisible by 400: February has 28 days in 1900 and 29 in
    // 2000.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar; months
// outside 1..12 roll into the neighbouring years. All in 64 bits, so no field
// value can overflow.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    const std::int64_t shifted = month - 3;  // years start in March, so the leap day ends one
    // January 1970 gives shifted -2 and carry -1, so it counts as month 10 of the year 1969.
    const std::int64_t carry = shifted >= 0 ? shifted / 12 : (shifted - 11) / 12;  // rounded down
    year += carry;
    const std::int64_t m = shifted - 12 * carry;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // The fraction yields the days before month m counted from March: 0, 31, 61 for m = 0, 1, 2.
    const std::int64_t dayOfYear = (153 * m + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days; subtracting 719468 moves day zero from 1 March of year
    // 0 to 1970-01-01.
    return era * 146097 + dayOfEra - 719468;
}

std::int64_t SecondsOf(const DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + std::int64_t{t.hour} * 3600 + std::int64_t{t.minute} * 60 +
           t.second;
}

}  // namespace

std::int64_t LocalClock::SecondsBetween(const DateTime& from, const DateTime& to) {
    return SecondsOf(to) - SecondsOf(from);
}

DateTime LocalClock::NotBefore(const DateTime& stored, const DateTime& now, std::int64_t furthestAhead) {
    const std::int64_t ahead = SecondsBetween(now, stored);
    return IsReal(stored) && ahead > 0 && ahead <= furthestAhead ? stored : now;
}

std::optional<std::int64_t> LocalClock::ParseIso(std::string_view text) {
    DateTime d;
    int consumed = 0;
    std::string s(text);
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                    &d.second, &consumed) != 6 ||
        consumed != static_cast<int>(s.size()))
        return std::nullopt;
    // Calendar arithmetic would quietly roll 30 February into March; a time that never was is refused.
    if (!IsReal(d)) return std::nullopt;
    return FromLocal(d);
}

std::string LocalClock::FormatIso(std::int64_t epochSeconds) {
    DateTime d = ToLocal(epochSeconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}

}  // namespace engine
