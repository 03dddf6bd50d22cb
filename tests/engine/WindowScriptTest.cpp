#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/PointerInput.h"
#include "engine/ScriptReader.h"
#include "engine/WindowScript.h"
#include "support/ScriptSource.h"
#include "support/TestEngine.h"

namespace {

// A window's script on a clock the test moves, over a screen with a button counting its clicks and a
// label that shows only when the test says; the wakes the script asks of the loop are recorded.
class WindowScriptTest : public ::testing::Test {
protected:
    // The scene builder sets late, so the pointer is null until the scene has been built; the
    // constructor therefore opens the scene and runs a frame before a test can use it. The Late
    // button starts hidden to give await something to wait for.
    WindowScriptTest() {
        tester.engine.RegisterScene(0, [this](engine::Scene& s) {
            s.Root().Make<engine::Button>("s/ok", engine::Rect{100, 100, 200, 100}, "OK").AddListener([this] { ++clicks; });
            late = &s.Root().Make<engine::Button>("s/late", engine::Rect{100, 300, 200, 100}, "Late");
            late->SetVisible(false);
        });
        tester.engine.OpenScene(0);
        tester.Frame();
    }

    // The reader is made first because the script is constructed over it, and it is kept as a
    // member so that it lives as long as the script does.
    engine::WindowScript& Script(const std::string& text) {
        reader = std::make_unique<engine::ScriptReader>("test.txt", ScriptSource(text, 7));
        script = std::make_unique<engine::WindowScript>(
            tester.engine, pointer, *reader,
            engine::WindowScript::Clock{[this] { return now; }, [this](double s) { wakes.push_back(s); }}, out, err);
        return *script;
    }

    TestEngine tester;
    engine::PointerInput pointer{tester.engine};
    engine::Button* late = nullptr;
    int clicks = 0;
    // Wakes are recorded as delays, not as clock times: with now at 100, a wait of 2.5 records 2.5
    // and not 102.5.
    double now = 100;
    std::vector<double> wakes;
    std::ostringstream out, err;
    std::unique_ptr<engine::ScriptReader> reader;
    // Declared last and so destroyed first, while the engine, pointer, reader and streams it was
    // given still exist.
    std::unique_ptr<engine::WindowScript> script;
};

TEST_F(WindowScriptTest, AWaitHoldsTheLinesAfterItForRealSecondsWithOneWake) {
    engine::WindowScript& run = Script("tap s/ok\nwait 2.5\ntap s/ok\n");
    run.Step();
    EXPECT_EQ(clicks, 1);
    now += 1;
    run.Step();
    run.Step();
    EXPECT_EQ(clicks, 1) << "still waiting";
    EXPECT_EQ(wakes, std::vector<double>{2.5}) << "one wake at the wait's end, however often the loop runs";
    // The wait began at 100 and the clock is now at 100 + 1 + 1.5 = 102.5, exactly its end, so
    // reaching the end is enough to go on.
    now += 1.5;
    run.Step();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(run.Finished());
    EXPECT_FALSE(run.Failed());
    EXPECT_FALSE(tester.engine.QuitRequested()) << "the play goes on after the script";
}

TEST_F(WindowScriptTest, AnAwaitEndsWhenTheControlShowsAndLooksOftenUntilThen) {
    engine::WindowScript& run = Script("await s/late 10\ntap s/late\ntap s/ok\n");
    run.Step();
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_NEAR(wakes[0], engine::WindowScript::kAwaitLookSeconds, 1e-9);
    now += engine::WindowScript::kAwaitLookSeconds;
    run.Step();
    EXPECT_EQ(wakes.size(), 2u) << "a new look once the last one came";
    EXPECT_EQ(clicks, 0);
    // The clock stays where it is from here on: the await ends because the next Step sees the
    // control, not because time has passed. Both taps then run in that same Step, but only s/ok
    // counts a click.
    late->SetVisible(true);
    run.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(run.Finished());
}

struct FailingLine {
    std::string name;
    std::string script;
    double secondsLater;  // how long the clock moves before the second step
    std::string error;
};

void PrintTo(const FailingLine& c, std::ostream* os) { *os << c.name; }

class WindowScriptFails : public WindowScriptTest, public ::testing::WithParamInterface<FailingLine> {};

// The second Step also runs for the cases that need no time, so it shows that a script which has
// failed neither runs further lines nor reports again.
TEST_P(WindowScriptFails, QuitsTheGameWithOneLine) {
    engine::WindowScript& run = Script(GetParam().script);
    run.Step();
    now += GetParam().secondsLater;
    run.Step();
    EXPECT_TRUE(run.Failed());
    EXPECT_TRUE(tester.engine.QuitRequested());
    // Comparing the whole stream, not searching it, proves that the message was written once and
    // nothing else with it.
    EXPECT_EQ(err.str(), GetParam().error + "\n");
    EXPECT_TRUE(tester.HasLine(GetParam().error)) << "the failure is logged too";
    EXPECT_EQ(clicks, 1) << "the first line ran and nothing after the failure";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowScriptFails,
    ::testing::Values(
        FailingLine{"AwaitRunsOut", "tap s/ok\nawait s/late 3\ntap s/ok\n", 3,
                    "script line 2: control s/late did not show in time"},
        FailingLine{"AwaitedIdIsEscaped", "tap s/ok\nawait s/\x1b]0;x\x07 3\n", 3,
                    "script line 2: control s/\\x1B]0;x\\x07 did not show in time"},
        FailingLine{"AwaitWithNoId", "tap s/ok\nawait\ntap s/ok\n", 0, "script line 2: await needs ID [SECONDS]"},
        FailingLine{"AwaitNegative", "tap s/ok\nawait s/late -1\n", 0, "script line 2: await needs ID [SECONDS]"},
        FailingLine{"AwaitTooManyWords", "tap s/ok\nawait s/late 1 2\n", 0, "script line 2: await needs ID [SECONDS]"},
        FailingLine{"WaitNotANumber", "tap s/ok\nwait soon\n", 0, "script line 2: wait needs a number of seconds"},
        FailingLine{"WaitOverAYear", "tap s/ok\nwait 31536001\n", 0, "script line 2: wait needs a number of seconds"},
        FailingLine{"TheRunnersOwnFailure", "tap s/ok\nwait 1\njump\ntap s/ok\n", 1,
                    "script line 3: unknown command jump"},
        FailingLine{"FramesAreForTheHeadlessRun", "tap s/ok\nframes 3\n", 0,
                    "script line 2: frames needs a run that draws off-screen (--headless)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
