#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Control.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

// An unobserved engine lets animators sleep and passes idle frames; none of it may change when
// anything happens. Each case runs the same screen on an observed engine and an unobserved one.
namespace {

constexpr float kStep = 1.0f / 60;
using Channel = engine::AnimationClip::Channel;

// What a sequence sees when its wait ends.
struct Stamp {
    std::uint64_t frame;
    double time;
    double unscaledTime;
    std::int64_t clock;
    bool operator==(const Stamp&) const = default;
};

// Waits its list of waits one after the other, stamping each end; after the first it may set a new time scale.
class Waiter : public engine::Component {
public:
    Waiter(std::vector<double> waits, float rescale) : waits_(std::move(waits)), rescale_(rescale) {}
    void OnOpen() override { StartSequence(Run()); }
    std::vector<Stamp> stamps;

private:
    engine::Sequence Run() {
        for (double wait : waits_) {
            co_await engine::Wait{wait};
            engine::GameTime& time = GetEngine().Time();
            stamps.push_back({time.frameCount, time.time, time.unscaledTime, GetEngine().Clock().Now()});
            if (rescale_ > 0 && stamps.size() == 1) time.timeScale = rescale_;
        }
    }
    std::vector<double> waits_;
    float rescale_;
};

// An idle bob that loops without events, and a hit that fires "Landed" and returns to the bob.
void AddStates(engine::Animator& animator) {
    engine::AnimationClip idle;
    idle.duration = 2.4f;
    idle.loop = true;
    idle.tracks = {{Channel::OffsetY, {{0, 0}, {1.2f, -8}, {2.4f, 0}}}};
    animator.AddState("idle", idle);
    engine::AnimationClip hit;
    hit.duration = 0.4f;
    hit.tracks = {{Channel::OffsetX, {{0, 0}, {0.2f, -16}, {0.4f, 0}}}};
    hit.events = {{0.3f, "Landed"}};
    hit.next = "idle";
    animator.AddState("hit", hit);
    animator.AddTransition({"*", "hit", "hit", "", true});
}

// One screen: the animated control and its animator.
struct Screen {
    explicit Screen(bool unobserved) {
        tester.engine.SetUnobserved(unobserved);
        tester.engine.RegisterScene(0, [this](engine::Scene& s) {
            target = &s.Root().Make<engine::Control>("target");
            animator = &s.Add<engine::Animator>(target, &s.Add<engine::Component>());
            AddStates(*animator);
        });
        tester.engine.OpenScene(0);
    }
    // Runs until `frames` frames have passed, through idle frames wherever the engine offers them.
    void RunTo(std::uint64_t frames) {
        auto more = [frames](const engine::GameTime& time) { return time.frameCount < frames; };
        while (more(tester.engine.Time())) {
            tester.Frame();
            tester.engine.IdleFrames(kStep, more);
        }
    }
    TestEngine tester;
    engine::Control* target = nullptr;
    engine::Animator* animator = nullptr;
};

struct WaitCase {
    std::string name;
    std::vector<double> waits;
    float timeScale;
    float rescale;  // the time scale after the first wait; 0 keeps it
    std::uint64_t frames;
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class UnobservedWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(UnobservedWaits, ResumeOnTheSameFramesWithTheSameClocks) {
    const WaitCase& c = GetParam();
    Screen seen(false), unseen(true);
    std::vector<Waiter*> waiters;
    for (Screen* screen : {&seen, &unseen}) {
        screen->tester.engine.Time().timeScale = c.timeScale;
        waiters.push_back(
            &screen->tester.engine.CurrentScene()->Add<Waiter>(std::vector<double>(c.waits), c.rescale));
        screen->RunTo(c.frames);
    }
    EXPECT_GT(unseen.tester.engine.IdleFrameCount(), 0u);
    EXPECT_EQ(seen.tester.engine.IdleFrameCount(), 0u);
    EXPECT_EQ(waiters[0]->stamps, waiters[1]->stamps);
    const engine::GameTime& a = seen.tester.engine.Time();
    const engine::GameTime& b = unseen.tester.engine.Time();
    EXPECT_EQ(a.frameCount, b.frameCount);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.unscaledTime, b.unscaledTime);
    EXPECT_EQ(seen.tester.clock.Now(), unseen.tester.clock.Now());
    // The sleeping bob caught up by the same sums: observed again, it stands where the other does.
    unseen.tester.engine.SetUnobserved(false);
    EXPECT_FALSE(unseen.animator->Asleep());
    EXPECT_EQ(seen.animator->StateTime(), unseen.animator->StateTime());
    EXPECT_EQ(seen.target->offset.y, unseen.target->offset.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnobservedWaits,
    ::testing::Values(WaitCase{"HalfSecond", {0.5}, 1, 0, 60},
                      WaitCase{"SingleFramesThenAQuarter", {1.0 / 60, 1.0 / 60, 0.25}, 1, 0, 40},
                      WaitCase{"Chain", {0.3, 1.25, 0.05, 2}, 1, 0, 300},
                      WaitCase{"SlowTime", {0.5, 1}, 0.5f, 0, 240},
                      WaitCase{"FastTimeAcrossLoops", {0.7, 0.7, 2.9}, 2.5f, 0, 120},
                      WaitCase{"ScaleChangedMidway", {0.4, 1.1, 0.9}, 1, 1.5f, 200},
                      WaitCase{"NeverDue", {10}, 1, 0, 90}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.name; });

// Sets the animator's trigger after a wait, noting whether it slept and the frames of the trigger and the event.
class Striker : public engine::Component {
public:
    Striker(engine::Animator& animator, double delay) : animator_(animator), delay_(delay) {}
    void OnOpen() override {
        animator_.receiver->Bind("Landed", [this] { landed = GetEngine().Time().frameCount; });
        StartSequence(Run());
    }
    bool sleptBefore = false;
    std::uint64_t struck = 0, landed = 0;
    std::string entered;

private:
    engine::Sequence Run() {
        co_await engine::Wait{delay_};
        sleptBefore = animator_.Asleep();
        animator_.SetTrigger("hit");
        struck = GetEngine().Time().frameCount;
        entered = animator_.CurrentState();
    }
    engine::Animator& animator_;
    double delay_;
};

class SleepingAnimator : public ::testing::TestWithParam<double> {};

TEST_P(SleepingAnimator, WakesOnATriggerAndEntersTheSameStateOnTheSameFrame) {
    Screen seen(false), unseen(true);
    std::vector<Striker*> strikers;
    for (Screen* screen : {&seen, &unseen}) {
        strikers.push_back(&screen->tester.engine.CurrentScene()->Add<Striker>(*screen->animator, GetParam()));
        screen->RunTo(300);
    }
    EXPECT_FALSE(strikers[0]->sleptBefore);
    EXPECT_TRUE(strikers[1]->sleptBefore);
    EXPECT_EQ(strikers[1]->entered, "hit");
    EXPECT_EQ(strikers[0]->entered, strikers[1]->entered);
    EXPECT_EQ(strikers[0]->struck, strikers[1]->struck);
    EXPECT_GT(strikers[1]->landed, strikers[1]->struck);
    EXPECT_EQ(strikers[0]->landed, strikers[1]->landed);
    EXPECT_EQ(seen.animator->CurrentState(), unseen.animator->CurrentState());
    EXPECT_EQ(seen.animator->StateTime(), unseen.animator->StateTime());
}

INSTANTIATE_TEST_SUITE_P(Delays, SleepingAnimator, ::testing::Values(0.5, 1.3, 2.4, 3.05),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return "After" + std::to_string(static_cast<int>(info.param * 100)) + "cs";
                         });

TEST(ObservedEngine, NeverSleepsAnAnimatorNorPassesIdleFrames) {
    Screen seen(false);
    engine::AnimationClip held;  // ends at once and holds: unobserved, it would sleep at the first frame
    held.tracks = {{Channel::Alpha, {{0, 0.5f}}}};
    seen.animator->AddState("held", held);
    float last = seen.target->offset.y;
    for (int frame = 0; frame < 150; ++frame) {
        seen.tester.Frame();
        EXPECT_EQ(seen.tester.engine.IdleFrames(kStep, [](const engine::GameTime&) { return true; }), 0);
        EXPECT_FALSE(seen.animator->Asleep());
        EXPECT_NE(seen.target->offset.y, last) << "the bob stood still at frame " << frame;
        last = seen.target->offset.y;
    }
    seen.animator->Play("held");
    for (int frame = 0; frame < 10; ++frame) seen.tester.Frame();
    EXPECT_FALSE(seen.animator->Asleep());
    EXPECT_EQ(seen.tester.engine.IdleFrameCount(), 0u);
}

}  // namespace
