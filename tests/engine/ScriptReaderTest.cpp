/*
 * Feeds a ScriptReader from prepared text, an endless source and real descriptors, and checks how
 * Next cuts the input into lines and how reading ends. ReadAll gathers the lines and adds a marker
 * for the ending, so one comparison covers both.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ScriptReader.h"
#include "support/ScriptSource.h"

namespace {

using namespace std::string_literals;
using Result = engine::ScriptReader::Result;
constexpr std::size_t kCap = engine::ScriptReader::kMaxLine;

// Every result and line until the end or the first failure.
std::vector<std::string> ReadAll(engine::ScriptReader& reader) {
    std::vector<std::string> seen;
    std::string line;
    // Has no condition of its own: it ends through the return, once Next gives something other
    // than a line.
    for (Result r = reader.Next(line);; r = reader.Next(line)) {
        if (r != Result::Line) {
            seen.push_back(r == Result::End ? "<end>" : r == Result::TooLong ? "<too long>" : "<failed>");
            return seen;
        }
        seen.push_back(line);
    }
}

TEST(ScriptReader, SplitsLinesAcrossReadsAndKeepsALastLineWithoutABreak) {
    // The s suffix keeps the zero byte inside the text. Only a line feed splits, so the carriage
    // return stays on its line.
    engine::ScriptReader reader("s", ScriptSource("tap a\n\nwait 1\r\n\0x\nlast"s, 3));
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"tap a", "", "wait 1\r", "\0x"s, "last", "<end>"}));
    // Starts with old content to show that Next clears the line at the end.
    std::string line = "stale";
    EXPECT_EQ(reader.Next(line), Result::End) << "the end stays the end";
    EXPECT_EQ(line, "");
}

TEST(ScriptReader, ALineOfTheCapIsReadAndOneByteMoreIsTooLong) {
    const std::string atCap(kCap, 'x');
    // The cap doesn't count the line break. The text after the overlong line is not reached,
    // because ReadAll stops there.
    engine::ScriptReader reader("s", ScriptSource(atCap + "\n" + atCap + "y\nnever", 5000));
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{atCap, "<too long>"}));
    engine::ScriptReader unended("s", ScriptSource(atCap, 5000));
    EXPECT_EQ(ReadAll(unended), (std::vector<std::string>{atCap, "<end>"}));
}

TEST(ScriptReader, EndlessInputWithoutALineBreakIsCutOffAfterBoundedReading) {
    std::size_t pulled = 0;
    // Fills each buffer whole and never ends, so only the reader's cap can stop it.
    engine::ScriptReader reader("s", [&pulled](char* buffer, std::size_t size) -> long {
        std::memset(buffer, 'z', size);
        pulled += size;
        return static_cast<long>(size);
    });
    std::string line;
    EXPECT_EQ(reader.Next(line), Result::TooLong);
    EXPECT_LE(line.size(), kCap);
    // Allows at most one buffer beyond the cap.
    EXPECT_LE(pulled, kCap + engine::ScriptReader::kBufferSize);
}

TEST(ScriptReader, AReadErrorInTheMiddleIsAFailureNotTheEnd) {
    engine::ScriptReader reader("game.txt", ScriptSource("tap a\ntap", 4, true));
    // The unfinished "tap" is not handed out as a last line, so half a command can't be taken for
    // a whole one.
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"tap a", "<failed>"}));
    EXPECT_EQ(reader.Error(), "cannot read script game.txt: Input/output error");
}

TEST(ScriptReader, ReadsAFileDescriptorAndFailsOnADirectory) {
    // The process number keeps test runs that overlap from sharing a folder.
    const auto folder = std::filesystem::temp_directory_path() / ("vorn-reader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ASSERT_EQ(::write(pipeEnds[1], "dump\nquit\n", 10), 10);
    ::close(pipeEnds[1]);
    // The write end is closed by now; while it was open, the reader would wait for more instead of
    // seeing the end.
    engine::ScriptReader piped("-", engine::ScriptReader::FromDescriptor(pipeEnds[0]));
    EXPECT_EQ(ReadAll(piped), (std::vector<std::string>{"dump", "quit", "<end>"}));
    ::close(pipeEnds[0]);

    // A directory opens for reading without complaint, and the error comes only from the first
    // read.
    const int dir = ::open(folder.c_str(), O_RDONLY);
    ASSERT_GE(dir, 0);
    engine::ScriptReader reader(folder.string(), engine::ScriptReader::FromDescriptor(dir));
    EXPECT_EQ(ReadAll(reader), (std::vector<std::string>{"<failed>"}));
    EXPECT_EQ(reader.Error(), "cannot read script " + folder.string() + ": Is a directory");
    ::close(dir);
    std::filesystem::remove_all(folder);
}

}  // namespace
