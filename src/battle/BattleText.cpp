/*
 * Turns battle numbers into text, where the two whole-number forms, rounded with commas or cut
 * toward zero, share one bounded cast that makes NaN 0, and the third prints a float in its
 * shortest exact decimals without an exponent.
 */
#include "battle/BattleText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {
// Beyond this every float is whole anyway; the bound keeps the conversion defined.
constexpr double kLimit = 9.2e18;

std::int64_t Bounded(double value) {
    if (std::isnan(value)) return 0;
    if (value > kLimit) return static_cast<std::int64_t>(kLimit);
    if (value < -kLimit) return static_cast<std::int64_t>(-kLimit);
    return static_cast<std::int64_t>(value);
}
}  // namespace

std::string BattleText::Thousands(double value) {
    const std::int64_t whole = Bounded(std::round(value));
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains, so 1234567 becomes
        // 1,234,567, and i > 0 keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return whole < 0 ? "-" + out : out;
}

std::string BattleText::Whole(double value) { return std::to_string(Bounded(std::trunc(value))); }

std::string BattleText::Shortest(float value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc{}) return "0";
    return std::string(buffer, end);
}
