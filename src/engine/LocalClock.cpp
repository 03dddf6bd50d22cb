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
    if (!set_) Set(Now());
    passed_ += seconds;
}

void LocalClock::OnFramePassed(double realSeconds) {
    if (set_) passed_ += realSeconds;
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
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

std::optional<std::int64_t> LocalClock::ParseIso(std::string_view text) {
    DateTime d;
    int consumed = 0;
    std::string s(text);
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                    &d.second, &consumed) != 6 ||
        consumed != static_cast<int>(s.size()))
        return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 || d.second > 60)
        return std::nullopt;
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
