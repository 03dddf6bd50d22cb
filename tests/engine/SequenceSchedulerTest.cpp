#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace {

// A component whose sequences write what they reach into a shared trace.
class Tracer : public engine::Component {
public:
    explicit Tracer(std::vector<std::string>& trace) : trace_(trace) {}

    engine::Sequence Steps(std::string name, double first, double second) {
        trace_.push_back(name + ":start");
        co_await engine::Wait{first};
        trace_.push_back(name + ":first");
        co_await engine::Wait{second};
        trace_.push_back(name + ":second");
    }
    engine::Sequence Inner() {
        co_await engine::Wait{0.5};
        trace_.push_back("inner");
    }
    engine::Sequence Outer() {
        trace_.push_back("outer:start");
        co_await Inner();
        trace_.push_back("outer:end");
    }
    engine::Sequence Quick(std::string name) {
        trace_.push_back(name);
        co_return;
    }
    engine::Sequence Chain() {
        trace_.push_back("chain:start");
        co_await Quick("quick");
        co_await Outer();
        trace_.push_back("chain:end");
    }
    engine::Sequence EveryFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            trace_.push_back("frame");
            co_await engine::NextFrame{};
        }
    }
    engine::Sequence StopsItself() {
        trace_.push_back("before");
        StopAllSequences();
        co_await engine::Wait{0.1};
        trace_.push_back("after");
    }

private:
    std::vector<std::string>& trace_;
};

class SequenceSchedulerTest : public ::testing::Test {
protected:
    SequenceSchedulerTest() {
        // The builder runs when the scene opens and sets tracer, so the pointer is valid once the
        // constructor returns. Opening the scene again replaces it.
        tester.engine.RegisterScene(0, [this](engine::Scene& s) { tracer = &s.Add<Tracer>(trace); });
        tester.engine.OpenScene(0);
    }
    TestEngine tester;
    std::vector<std::string> trace;
    Tracer* tracer = nullptr;
};

TEST_F(SequenceSchedulerTest, RunsToFirstWaitAtOnceThenResumesOnScaledTime) {
    tracer->StartSequence(tracer->Steps("a", 0.5, 1.0));
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start"}));
    tester.Run(0.45);
    EXPECT_EQ(trace.size(), 1u);
    tester.Run(0.1);
    EXPECT_EQ(trace.back(), "a:first");
    // Time scale 2: the second of game time passes in half the frames.
    tester.engine.Time().timeScale = 2;
    int frames = 0;
    // The cap turns a sequence that never resumes into a failed expectation instead of a hang. At
    // sixty frames a second, 1.0 s of game time at scale 2 takes 0.5 s, or 30 frames.
    while (trace.back() != "a:second" && frames < 200) {
        tester.Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(tester.engine.Sequences().Count(), 0u);
}

// a resumes at 0.3 s and 0.6 s, b at 0.1 s and 0.5 s, which gives the interleaved order below.
TEST_F(SequenceSchedulerTest, SeveralPendingInterleaveOnlyAtTheirWaits) {
    tracer->StartSequence(tracer->Steps("a", 0.3, 0.3));
    tracer->StartSequence(tracer->Steps("b", 0.1, 0.4));
    EXPECT_EQ(tester.engine.Sequences().CountOf(tracer), 2u);
    tester.Run(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start", "b:start", "b:first", "a:first", "b:second", "a:second"}));
}

TEST_F(SequenceSchedulerTest, StopAllEndsEveryPendingSequenceOfItsOwnerOnly) {
    std::vector<std::string> otherTrace;
    Tracer& other = tester.engine.CurrentScene()->Add<Tracer>(otherTrace);
    tracer->StartSequence(tracer->Steps("a", 0.2, 0.2));
    // This one is stopped while suspended inside Inner. If the awaited sequence survived its
    // caller, "inner" would show up at 0.5 s.
    tracer->StartSequence(tracer->Outer());
    other.StartSequence(other.Steps("o", 0.2, 0.2));
    tracer->StopAllSequences();
    tester.Run(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start", "outer:start"}));
    EXPECT_EQ(otherTrace, (std::vector<std::string>{"o:start", "o:first", "o:second"}));
}

TEST_F(SequenceSchedulerTest, AwaitedSequenceRunsAsPartOfItsCaller) {
    tracer->StartSequence(tracer->Outer());
    tester.Run(0.6);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer:start", "inner", "outer:end"}));
}

TEST_F(SequenceSchedulerTest, AwaitedSequencesRunOnThroughEveryCallAndReturnUntilAWait) {
    tracer->StartSequence(tracer->Chain());
    EXPECT_EQ(trace, (std::vector<std::string>{"chain:start", "quick", "outer:start"}));
    tester.Run(0.6);
    EXPECT_EQ(trace, (std::vector<std::string>{"chain:start", "quick", "outer:start", "inner", "outer:end", "chain:end"}));
    EXPECT_EQ(tester.engine.Sequences().Count(), 0u);
}

TEST_F(SequenceSchedulerTest, NextFrameResumesOncePerFrame) {
    tracer->StartSequence(tracer->EveryFrame(3));
    EXPECT_EQ(trace.size(), 1u);
    tester.Frame();
    EXPECT_EQ(trace.size(), 2u);
    // The first of these two frames pushes the third entry. The second just lets the final wait
    // return, so the size stays at 3 and the sequence is gone.
    tester.Frame();
    tester.Frame();
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_EQ(tester.engine.Sequences().Count(), 0u);
}

TEST_F(SequenceSchedulerTest, StoppingFromInsideEndsAtTheNextWait) {
    tracer->StartSequence(tracer->StopsItself());
    tester.Run(0.5);
    EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
    EXPECT_EQ(tester.engine.Sequences().Count(), 0u);
}

TEST_F(SequenceSchedulerTest, ScreenChangeEndsTheOldScreensSequences) {
    tracer->StartSequence(tracer->Steps("a", 0.5, 0.5));
    tester.engine.OpenScene(0);  // the tracer is destroyed with its screen
    // Long enough for both waits, due at 0.5 s and 1.0 s, to have resumed. The trace belongs to
    // the fixture, so it can be read after the component is gone.
    tester.Run(1.5);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:start"}));
    EXPECT_EQ(tester.engine.Sequences().Count(), 0u);
}

TEST_F(SequenceSchedulerTest, DelayedCallRunsTheNamedOperationOnce) {
    int calls = 0;
    tracer->Bind("Ping", [&] { ++calls; });
    tracer->Invoke("Ping", 2);
    tracer->Invoke("Missing", 0.1f);
    tester.Run(1.9);
    EXPECT_EQ(calls, 0);
    tester.Run(0.2);
    EXPECT_EQ(calls, 1);
    // A call repeating every 2 s would fire again at 4 s, within the 5.1 s run by now.
    tester.Run(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(tester.HasLine("no operation named Missing"));
}

TEST_F(SequenceSchedulerTest, IdleEngineReportsWhenTheNextWaitIsDue) {
    EXPECT_FALSE(tester.engine.NextWakeIn().has_value());
    tracer->StartSequence(tracer->Steps("a", 3, 1));
    // The scale is set after the wait began, so the answer must use the scale in force when asked:
    // 3 / 2 = 1.5 real seconds.
    tester.engine.Time().timeScale = 2;
    ASSERT_TRUE(tester.engine.NextWakeIn().has_value());
    EXPECT_NEAR(*tester.engine.NextWakeIn(), 1.5, 1e-6);
}

// A component keeping its own timer in Update, as a speech or payout timer does.
class Countdown : public engine::Component {
public:
    std::optional<double> DueIn() const override { return left; }
    // In scaled seconds, empty when no timer is running. The test sets it by hand and runs no
    // frames, so it keeps its value between checks.
    std::optional<double> left;
};

TEST_F(SequenceSchedulerTest, AComponentsOwnTimerWakesTheLoopWithTheEarliestOfTheWaits) {
    auto& countdown = tester.engine.CurrentScene()->Add<Countdown>();
    countdown.left = 4;
    tester.engine.Time().timeScale = 2;
    ASSERT_TRUE(tester.engine.NextWakeIn().has_value());
    EXPECT_NEAR(*tester.engine.NextWakeIn(), 2, 1e-6) << "scaled seconds, in real ones";

    tracer->StartSequence(tracer->Steps("a", 3, 1));
    EXPECT_NEAR(*tester.engine.NextWakeIn(), 1.5, 1e-6) << "the sequence's wait comes first";
    countdown.left = 1;
    EXPECT_NEAR(*tester.engine.NextWakeIn(), 0.5, 1e-6) << "now the timer does";

    countdown.enabled = false;
    EXPECT_NEAR(*tester.engine.NextWakeIn(), 1.5, 1e-6) << "a disabled component's timer does not run";
    countdown.enabled = true;
    // An enabled component with nothing to report must not count as due now; the sequence's 3 / 2
    // remains.
    countdown.left.reset();
    EXPECT_NEAR(*tester.engine.NextWakeIn(), 1.5, 1e-6);
}

}  // namespace
