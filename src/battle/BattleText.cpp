#include "battle/BattleText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/NumberText.h"

namespace {
// Beyond this every float is whole anyway; the bound keeps the conversion defined.
constexpr double kLimit = 9.2e18;

std::int64_t Bounded(double value) {
    if (std::isnan(value)) return 0;
    if (value > kLimit) return static_cast<std::int64_t>(kLimit);
    if (value < -kLimit) return static_cast<std::int64_t>(-kLimit);
    return static_cast<std::int64_t>(value);
}

// The next number up with as many decimals: "0.19" gives "0.20", "9.9" gives "10.0".
std::string NextUp(std::string text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return text;
        }
        text[i] = '0';
    }
    return "1" + text;
}

bool ReadsBackAs(const std::string& text, float value) { return std::strtof(text.c_str(), nullptr) == value; }
}  // namespace

std::string BattleText::Thousands(double value) { return engine::NumberText::Grouped(Bounded(std::round(value))); }

std::string BattleText::Grouped(double value) { return engine::NumberText::Grouped(Bounded(std::trunc(value))); }

std::string BattleText::Whole(double value) { return std::to_string(Bounded(std::trunc(value))); }

std::string BattleText::Shortest(float value) {
#if defined(__cpp_lib_to_chars) && !defined(__EMSCRIPTEN__)
    // The library's shortest fixed form is the same text in one pass: the battle writes one for every
    // hit and every recovery. A float's longest fixed text (the smallest denormal) takes 48 characters.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error == std::errc{}) return std::string(buffer, end);
#endif
    return ShortestByTrial(value);
}

std::string BattleText::ShortestByTrial(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    const float size = std::fabs(value);
    if (std::isinf(size)) return sign + "inf";
    // Below a power of two the floats lie twice as close as above it, so the nearest text with
    // some number of decimals may miss while the one above it still reads back.
    int exponent = 0;
    const bool powerOfTwo = std::frexp(size, &exponent) == 0.5f;
    // The fewest decimals win; a float's smallest needs 45, its largest none.
    for (int decimals = 0; decimals <= 45; ++decimals) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(size));
        const std::string nearest = buffer;
        if (ReadsBackAs(nearest, size)) return sign + nearest;
        if (powerOfTwo && ReadsBackAs(NextUp(nearest), size)) return sign + NextUp(nearest);
    }
    return "0";
}
