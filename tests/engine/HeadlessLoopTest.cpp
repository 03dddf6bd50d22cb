/*
 * Runs short scripts from memory through the headless loop and checks the exit status, the error
 * stream, the log and how often one button was clicked. Every script taps that button before
 * anything can fail or quit, so a count of one shows both that the start ran and that nothing
 * later did. A separate test has the loop draw frames and checks the engine's clock.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/Button.h"
#include "engine/HeadlessLoop.h"
#include "engine/ScriptReader.h"
#include "engine/ScriptRunner.h"
#include "support/ScriptSource.h"
#include "support/TestEngine.h"

namespace {

// The error is held without a line break: the error stream is expected to add one, while the log
// is searched for the bare text.
struct LoopCase {
    std::string name;
    std::string script;
    bool readErrorAtEnd;
    std::string error;   // empty: the run succeeds
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

// A screen with one button counting its clicks, run through the loop from a
// script held in memory that may end in a read error.
class HeadlessLoopRuns : public ::testing::TestWithParam<LoopCase> {
protected:
    // The scene is registered before it is opened. The button's name is the one the scripts tap.
    HeadlessLoopRuns() {
        tester.engine.RegisterScene(0, [this](engine::Scene& s) {
            s.Root().Make<engine::Button>("s/ok", engine::Rect{100, 100, 200, 100}, "OK").AddListener([this] { ++clicks; });
        });
        tester.engine.OpenScene(0);
    }

    TestEngine tester;
    int clicks = 0;
};

using HeadlessLoopFrames = HeadlessLoopRuns;

TEST_P(HeadlessLoopRuns, StopsAtTheFirstFailureWithOneLine) {
    const LoopCase& c = GetParam();
    engine::ScriptReader reader("test.txt", ScriptSource(c.script, 1000, c.readErrorAtEnd));
    std::ostringstream out, err;
    const int status = engine::HeadlessLoop(tester.engine, VORN_SOURCE_CONTENT_DIR).Run(reader, out, err);
    EXPECT_EQ(status, c.error.empty() ? 0 : 1);
    EXPECT_EQ(err.str(), c.error.empty() ? "" : c.error + "\n");
    if (!c.error.empty()) {
        EXPECT_TRUE(tester.HasLine(c.error)) << "the failure is logged too";
    }
    EXPECT_EQ(clicks, 1) << "the first line ran and nothing after the failure";
    EXPECT_TRUE(tester.engine.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessLoopRuns,
    ::testing::Values(LoopCase{"WholeScript", "tap s/ok\nwait 0.5", false, ""},
                      LoopCase{"QuitEndsEarly", "tap s/ok\nquit\ntap s/ok\n", false, ""},
                      LoopCase{"FailedCommand", "tap s/ok\njump\ntap s/ok\n", false, "script line 2: unknown command jump"},
                      LoopCase{"ReadErrorMidLine", "tap s/ok\ntap s/", true,
                               "script line 2: cannot read script test.txt: Input/output error"},
                      LoopCase{"ReadErrorAfterAWholeLine", "tap s/ok\n", true,
                               "script line 2: cannot read script test.txt: Input/output error"},
                      LoopCase{"LineOverTheCap", "tap s/ok\n" + std::string(engine::ScriptReader::kMaxLine + 1, 'a'), false,
                               "script line 2: line longer than 65536 bytes"}),
    [](const auto& info) { return info.param.name; });

// The alias gives this test a suite of its own on the same fixture. TEST_F supplies no parameter,
// so the body must not call GetParam.
TEST_F(HeadlessLoopFrames, AreDrawnOffScreenWithTheGamesPainter) {
    engine::ScriptReader reader("test.txt", ScriptSource("frames 2\ntap s/ok\nframes 1\n", 1000));
    std::ostringstream out, err;
    EXPECT_EQ(engine::HeadlessLoop(tester.engine, VORN_SOURCE_CONTENT_DIR).Run(reader, out, err), 0) << err.str();
    EXPECT_EQ(clicks, 1);
    // One opening frame plus 2 and 1 from the script make 4 frame lengths; the tap adds no time.
    EXPECT_NEAR(tester.engine.Time().unscaledTime, 4 * engine::ScriptRunner::kFrame, 1e-6)
        << "the loop's first frame and three drawn ones";
}

}  // namespace
