#include "battle/BattleText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

struct ShortestCase {
    const char* name;
    float value;
    std::string text;
};

void PrintTo(const ShortestCase& c, std::ostream* os) { *os << c.name; }

class BattleTextShortest : public testing::TestWithParam<ShortestCase> {};

TEST_P(BattleTextShortest, WritesTheFewestDecimalsThatReadBack) {
    EXPECT_EQ(BattleText::Shortest(GetParam().value), GetParam().text);
    EXPECT_EQ(BattleText::ShortestByTrial(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BattleTextShortest,
    testing::Values(ShortestCase{"Whole", 5.0f, "5"}, ShortestCase{"Half", 2.5f, "2.5"},
                    ShortestCase{"Tenth", 0.1f, "0.1"}, ShortestCase{"ManaCost", 1.2f * 3.0f, "3.6000001"},
                    ShortestCase{"Negative", -37.25f, "-37.25"}, ShortestCase{"NegativeZero", -0.0f, "-0"},
                    // Large floats are whole: every digit is written, no exponent.
                    ShortestCase{"HundredMillion", 1e8f, "100000000"},
                    ShortestCase{"Large", 1e11f, "99999997952"},
                    // A power of two whose nearest 36-decimal text misses; the one above it reads back.
                    ShortestCase{"TinyPowerOfTwo", std::ldexp(1.0f, -96), "0.000000000000000000000000000012621775"},
                    ShortestCase{"SmallestFloat", std::numeric_limits<float>::denorm_min(),
                                 "0.000000000000000000000000000000000000000000001"},
                    ShortestCase{"Infinite", -std::numeric_limits<float>::infinity(), "-inf"},
                    ShortestCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), "nan"}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop's standard library writes the same shortest fixed form; floats of every magnitude,
// the neighbours of each power of two among them, give the same text.
TEST(BattleTextShortestSweep, MatchesTheStandardLibrarysShortestFixedForm) {
    auto expected = [](float value) {
        char buffer[128];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        return error == std::errc{} ? std::string(buffer, end) : std::string("(none)");
    };
    int mismatches = 0;
    // Both ways of writing it: the one the desktop takes and the trial of decimals the browser takes.
    auto check = [&](std::uint32_t bits) {
        const float value = std::bit_cast<float>(bits);
        for (const std::string& text : {BattleText::Shortest(value), BattleText::ShortestByTrial(value)}) {
            if (text == expected(value)) continue;
            if (++mismatches <= 5)
                ADD_FAILURE() << "bits " << std::hex << bits << ": " << text << " instead of " << expected(value);
        }
    };
    constexpr std::uint32_t kInfinity = 0x7f800000, kSign = 0x80000000;
    for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
        for (std::uint32_t below = 0; below <= 2; ++below) {
            const std::uint32_t power = exponent << 23;
            for (std::uint32_t bits : {power - below, power + below})
                if (bits < kInfinity) {
                    check(bits);
                    check(bits | kSign);
                }
        }
    for (std::uint32_t bits = 0; bits < kInfinity; bits += 8191) check(bits);
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
