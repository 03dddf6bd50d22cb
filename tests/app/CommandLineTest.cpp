#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

struct FlagsCase {
    std::string name;
    std::vector<std::string> args;
    std::string error;   // empty: parsed
};

// GoogleTest finds this by argument-dependent lookup and prints the case name for a parameter,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }

std::optional<std::string> Parse(CommandLine& line, std::vector<std::string> args) {
    // Fills the program name's place at argv[0]. It must come before the pointers are gathered,
    // since inserting moves the strings and would leave earlier pointers dangling.
    args.insert(args.begin(), "vornstory");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return line.Parse(static_cast<int>(argv.size()), argv.data());
}

class Flags : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(Flags, ParseOrGiveTheirError) {
    CommandLine line;
    EXPECT_EQ(Parse(line, GetParam().args).value_or(""), GetParam().error);
}

// The web flags are for headless test runs only.
INSTANTIATE_TEST_SUITE_P(
    WebFlags, Flags,
    ::testing::Values(
        FlagsCase{"LoopbackHeadless", {"--headless", "--script", "-", "--allow-loopback-http"}, ""},
        FlagsCase{"LoopbackInAWindow", {"--allow-loopback-http"}, "--allow-loopback-http needs --headless"},
        FlagsCase{"TimeoutsHeadless", {"--headless", "--script", "-", "--http-timeouts", "3000,500,250"}, ""},
        FlagsCase{"TimeoutsInAWindow", {"--http-timeouts", "3000,500,250"}, "--http-timeouts needs --headless"},
        FlagsCase{"LibraryHeadless", {"--headless", "--script", "-", "--http-library", "libnone.so"}, ""},
        FlagsCase{"LibraryInAWindow", {"--http-library", "libnone.so"}, "--http-library needs --headless"},
        FlagsCase{"LibraryWithoutAFile", {"--headless", "--script", "-", "--http-library"},
                  "--http-library needs a library file"},
        FlagsCase{"TwoTimeouts", {"--headless", "--script", "-", "--http-timeouts", "3000,500"},
                  "--http-timeouts needs three numbers of milliseconds like 3000,10000,5000, got 3000,500"},
        FlagsCase{"ZeroTimeout", {"--headless", "--script", "-", "--http-timeouts", "0,500,250"},
                  "--http-timeouts needs three numbers of milliseconds like 3000,10000,5000, got 0,500,250"},
        FlagsCase{"TimeoutOverTenMinutes", {"--headless", "--script", "-", "--http-timeouts", "3000,600001,250"},
                  "--http-timeouts needs three numbers of milliseconds like 3000,10000,5000, got 3000,600001,250"},
        FlagsCase{"TrailingComma", {"--headless", "--script", "-", "--http-timeouts", "1,2,3,"},
                  "--http-timeouts needs three numbers of milliseconds like 3000,10000,5000, got 1,2,3,"},
        FlagsCase{"TimeoutsMissing", {"--headless", "--script", "-", "--http-timeouts"},
                  "--http-timeouts needs CONNECT,TOTAL,LOW-SPEED milliseconds"}),
    [](const auto& info) { return info.param.name; });

TEST(WebFlags, TimeoutsReadInTheirOrder) {
    CommandLine line;
    // Three different numbers, so swapping two of them would fail the comparison below.
    ASSERT_FALSE(Parse(line, {"--headless", "--script", "-", "--http-timeouts", "3000,500,250"}));
    ASSERT_TRUE(line.httpTimeouts);
    EXPECT_EQ(*line.httpTimeouts, (std::array<int, 3>{3000, 500, 250}));
    EXPECT_FALSE(line.allowLoopbackHttp);
}

// An empty value never falls back to a default (the player's real saves), and a clock is a real moment.
INSTANTIATE_TEST_SUITE_P(
    ValueFlags, Flags,
    ::testing::Values(
        FlagsCase{"EmptyDataDir", {"--data-dir", ""}, "--data-dir needs a folder"},
        FlagsCase{"EmptyContent", {"--content", ""}, "--content needs a folder"},
        FlagsCase{"EmptyScript", {"--headless", "--script", ""}, "--script needs a file (or -)"},
        FlagsCase{"EmptyCheckedFolder", {"--check-content", ""}, "--check-content needs a folder, or no value"},
        FlagsCase{"CheckedFolderLeftOut", {"--check-content"}, ""},
        FlagsCase{"LeapDay", {"--clock", "2028-02-29T10:00:00"}, ""},
        FlagsCase{"February30", {"--clock", "2026-02-30T10:00:00"},
                  "--clock needs a time like 2026-01-02T10:00:00, got 2026-02-30T10:00:00"},
        FlagsCase{"February29OfACommonYear", {"--clock", "2026-02-29T10:00:00"},
                  "--clock needs a time like 2026-01-02T10:00:00, got 2026-02-29T10:00:00"},
        FlagsCase{"April31", {"--clock", "2026-04-31T10:00:00"},
                  "--clock needs a time like 2026-01-02T10:00:00, got 2026-04-31T10:00:00"},
        FlagsCase{"SecondSixty", {"--clock", "2026-01-02T23:59:60"},
                  "--clock needs a time like 2026-01-02T10:00:00, got 2026-01-02T23:59:60"},
        FlagsCase{"NegativeHour", {"--clock", "2026-01-02T-1:00:00"},
                  "--clock needs a time like 2026-01-02T10:00:00, got 2026-01-02T-1:00:00"}),
    [](const auto& info) { return info.param.name; });

TEST(ScriptFlags, AWindowTakesAScriptFileButNotStandardInput) {
    CommandLine line;
    EXPECT_EQ(Parse(line, {"--script", "tour.txt"}), std::nullopt);
    EXPECT_EQ(line.script, "tour.txt");
    EXPECT_FALSE(line.headless);
    // A fresh object, so nothing left by the first parse can affect the second.
    CommandLine piped;
    EXPECT_EQ(Parse(piped, {"--script", "-"}).value_or(""), "--script - (standard input) needs --headless");
}

}  // namespace
