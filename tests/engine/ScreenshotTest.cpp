/*
 * Saves a root with one button as a picture and checks both outcomes: a path that can't be written
 * gives false and a log line with the system's reason, and a link has its target written.
 * TestEngine lends the log and a folder; the root itself belongs to no scene.
 */
#include "engine/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Button.h"
#include "support/TestEngine.h"

namespace {

struct UnwritablePath {
    std::string name;
    std::string path;   // a relative path is taken inside the test's folder
    // The system's own wording, compared letter for letter.
    std::string reason;
};

void PrintTo(const UnwritablePath& c, std::ostream* os) { *os << c.name; }

class ScreenshotTest : public ::testing::Test {
protected:
    ScreenshotTest() { root.Make<engine::Button>("b", engine::Rect{100, 100, 300, 100}, "OK"); }

    bool Save(const std::string& path) { return engine::Screenshot::Save(root, VORN_SOURCE_CONTENT_DIR, path, tester.log); }

    TestEngine tester;
    engine::Control root{"root", engine::Rect{0, 0, 720, 1280}};
};

class ScreenshotFails : public ScreenshotTest, public ::testing::WithParamInterface<UnwritablePath> {};

TEST_P(ScreenshotFails, AndLogsWhy) {
    const auto& c = GetParam();
    // The path must not be empty, because front() needs a character. A dot stands for the test's
    // folder itself.
    const std::string path = c.path.front() == '/' ? c.path : (tester.folder / c.path).string();
    EXPECT_FALSE(Save(path));
    EXPECT_TRUE(tester.HasLine("screenshot " + path + ": cannot write: " + c.reason))
        << (tester.lines.empty() ? "no log line" : tester.lines.back());
}

// The full device can be opened and fails only when bytes are written, so it covers late errors;
// the other paths fail on opening.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotFails,
                         ::testing::Values(UnwritablePath{"FullDevice", "/dev/full", "No space left on device"},
                                           UnwritablePath{"UnderAFile", "/dev/null/shot.png", "Not a directory"},
                                           UnwritablePath{"MissingFolder", "none/shot.png", "No such file or directory"},
                                           UnwritablePath{"AFolder", ".", "Is a directory"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ScreenshotTest, ALinkIsWrittenThroughAndStaysALink) {
    const auto target = tester.folder / "target.png";
    const auto link = tester.folder / "link.png";
    std::ofstream(target) << "old";
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(Save(link.string()));
    // Writing a new file and renaming it over the path would have replaced the link.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The old content was 3 bytes, so this size shows that the picture reached the target.
    EXPECT_GT(std::filesystem::file_size(target), 1000u);
}

}  // namespace
