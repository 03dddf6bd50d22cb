/*
 * Exercises JSON parsing, integer reading and writing, and a clock that is set from ISO text and
 * then moved on. The table-driven suites pass one small struct per case to a shared test body,
 * with its name field as the suffix of the test's name. The clock tests take their start from
 * ParseIso, so a fault there fails them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/LocalClock.h"

namespace {

// Depth 2 gives "[[]]": well-formed text whose one difficulty is its nesting, so a refusal can
// only come from the depth limit.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

TEST(Json, NestingDeeperThanTheLimitIsRejectedNotRecursedInto) {
    // The limit itself still parses. The next line goes two past it, so these checks leave one
    // past it open.
    EXPECT_TRUE(engine::Json::Parse(Nested(engine::Json::kMaxDepth)));
    EXPECT_FALSE(engine::Json::Parse(Nested(engine::Json::kMaxDepth + 2)));
    EXPECT_FALSE(engine::Json::Parse(Nested(100000)));
}

struct IntCase {
    const char* name;
    const char* json;
    std::int32_t value;
};

class JsonReadInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(JsonReadInt, ClampsTruncatesAndReadsNonNumbersAsZero) {
    // The case's text goes in unquoted and so picks the JSON type: 42 gives {"v":42}, a number,
    // while "12" with its own quotes gives a string.
    auto object = engine::Json::Parse(std::string(R"({"v":)") + GetParam().json + "}");
    ASSERT_TRUE(object);
    EXPECT_EQ(engine::Json::ReadInt(*object, "v"), GetParam().value);
}

// 4294967296 is 2^32, which would wrap to 0, so 2147483647 proves clamping. The lowest value is
// written as a subtraction because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Values, JsonReadInt,
    ::testing::Values(IntCase{"Plain", "42", 42}, IntCase{"Negative", "-7", -7},
                      IntCase{"FractionTowardZero", "-12.9", -12}, IntCase{"AboveInt32", "4294967296", 2147483647},
                      IntCase{"BelowInt32", "-99999999999", -2147483647 - 1}, IntCase{"HugeFloat", "1e300", 2147483647},
                      IntCase{"Text", R"("12")", 0}, IntCase{"Bool", "true", 0}, IntCase{"Null", "null", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Json, WritingIsCompactAndNeverCutsACharacter) {
    engine::JsonObject object;
    // E8 opens a three-byte character and 89 continues it; the pair becomes one U+FFFD, written EF
    // BF BD. "name" before "Hp" also shows that keys are not sorted.
    object["name"] = std::string("艾琳\xE8\x89");  // a name ending in half a character
    object["Hp"] = 80;
    EXPECT_EQ(engine::Json::Write(object), "{\"name\":\"艾琳\xEF\xBF\xBD\",\"Hp\":80}");
}

TEST(LocalClock, ParsesOnlyWholeLocalTimesAndRunsOnFromTheSetMoment) {
    auto when = engine::LocalClock::ParseIso("2026-01-02T10:00:00");
    ASSERT_TRUE(when);
    EXPECT_EQ(engine::LocalClock::FormatIso(*when), "2026-01-02T10:00:00");
    for (const char* bad : {"2026-01-02", "2026-13-02T10:00:00", "2026-01-02T10:00:00Z", "tomorrow"})
        EXPECT_FALSE(engine::LocalClock::ParseIso(bad)) << bad;
    engine::LocalClock clock;
    clock.Set(*when);
    clock.OnFramePassed(1.5);
    // 1.5 and 3600 add up to 3601.5 seconds, and the text drops the half: 11:00:01.
    clock.Advance(3600);
    EXPECT_EQ(engine::LocalClock::FormatIso(clock.Now()), "2026-01-02T11:00:01");
}

struct FarMove {
    const char* name;
    std::vector<double> seconds;  // Advance steps from the set moment
    int direction;                // where the clock must then read: 1 later, -1 earlier, 0 the set moment
};

class LocalClockFarMoves : public ::testing::TestWithParam<FarMove> {};

TEST_P(LocalClockFarMoves, StopAtTheEdgeAndNeverWrap) {
    const std::int64_t start = *engine::LocalClock::ParseIso("2026-01-02T10:00:00");
    engine::LocalClock clock;
    clock.Set(start);
    for (double s : GetParam().seconds) clock.Advance(s);
    const std::int64_t now = clock.Now();
    // The two comparisons subtract to the sign of the move: 1, 0 or -1.
    EXPECT_EQ((now > start) - (now < start), GetParam().direction) << now;
}

// 1e308 is finite but two of them add up to infinity, so a running sum has to cope as well as a
// single step. NaN must leave the clock where it was.
INSTANTIATE_TEST_SUITE_P(
    LocalClock, LocalClockFarMoves,
    ::testing::Values(FarMove{"FarForward", {1e300}, 1}, FarMove{"FarBack", {-1e300}, -1},
                      FarMove{"PastTheLargestDouble", {1e308, 1e308}, 1},
                      FarMove{"NotANumber", {std::nan("")}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
