#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/GameRun.h"

namespace {

struct FailingScript {
    std::string name;
    std::string script;
    std::string error;
};

// Keeps test output to the case name; some of these scripts are huge, one of them over 10 MiB.
void PrintTo(const FailingScript& c, std::ostream* os) { *os << c.name; }

// The failing scripts whose lines are made, too long to keep as files; the others are kept runs (runs/FailingScript).
class FailingScriptE2e : public ::testing::TestWithParam<FailingScript> {};

// Compares the whole of the error output, so a second message or a missing line break fails as
// well as a wrong text.
TEST_P(FailingScriptE2e, PrintsOneLineAndExitsWithOne) {
    GameRun run;
    EXPECT_EQ(run.Run(GetParam().script), 1);
    EXPECT_EQ(run.err, GetParam().error + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingScriptE2e,
    ::testing::Values(FailingScript{"UnendedHugeLine", "dump\n" + std::string(10 << 20, 'a'),
                                    "script line 2: line longer than 65536 bytes"},
                      FailingScript{"LineOneByteOverTheCap", "tap " + std::string(65533, 'a') + "\nquit\n",
                                    "script line 1: line longer than 65536 bytes"},
                      FailingScript{"LongIdIsCut", "tap " + std::string(60000, 'x') + "\n",
                                    "script line 1: unknown control " + std::string(200, 'x') + "…"}),
    [](const auto& info) { return info.param.name; });

TEST(AutomationE2e, AScriptThatCannotBeReadFails) {
    GameRun run;
    const auto missing = run.folder / "none.txt";
    EXPECT_EQ(run.RunWith({"--script", missing.string()}), 1);
    EXPECT_EQ(run.err, "cannot read script " + missing.string() + ": No such file or directory\n");
    EXPECT_EQ(run.RunWith({"--script", run.folder.string()}), 1);
    EXPECT_EQ(run.err, "script line 1: cannot read script " + run.folder.string() + ": Is a directory\n");
}

// The input never ends and holds no line break, so a reader that collected the whole line before
// measuring it would never return. The error must also reach the log.
TEST(AutomationE2e, EndlessInputWithoutALineBreakStopsAtTheCap) {
    GameRun run;
    EXPECT_EQ(run.RunWith({"--script", "-"}, "/dev/zero"), 1);
    EXPECT_EQ(run.err, "script line 1: line longer than 65536 bytes\n");
    EXPECT_NE(run.File("vornstory.log").find("script line 1: line longer than 65536 bytes\n"), std::string::npos);
}

// The partner of the one-byte-over case: 4 + 65532 is exactly 65536. The run still fails, but for
// the unknown control, which proves that the line was read and carried out.
TEST(AutomationE2e, ALineAtTheCapIsRead) {
    GameRun run;
    EXPECT_EQ(run.Run("tap " + std::string(65532, 'a') + "\n"), 1);
    EXPECT_EQ(run.err, "script line 1: unknown control " + std::string(200, 'a') + "…\n");
}

TEST(AutomationE2e, ScreenshotReplacesAnOldPictureAndLeavesNothingElse) {
    GameRun run;
    const auto shots = run.folder / "shots";
    std::filesystem::create_directory(shots);
    const auto png = shots / "title.png";
    // The unnamed stream closes at the end of this statement, so the old content is on disk before
    // the game starts.
    std::ofstream(png) << "old";
    ASSERT_EQ(run.Run("screenshot " + png.string() + "\n"), 0) << run.err;
    ASSERT_TRUE(std::filesystem::exists(png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    std::ifstream in(png, std::ios::binary);
    // Zero-filled, so a file shorter than eight bytes fails the signature comparison instead of
    // leaving unset bytes in it.
    char magic[8] = {};
    in.read(magic, sizeof magic);
    EXPECT_EQ(std::string(magic, sizeof magic), "\x89PNG\r\n\x1a\n");
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(shots)) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left beside the picture";
}

}  // namespace
