#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "engine/Control.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        tester.engine.RegisterScene(0, [this](engine::Scene& s) {
            target = &s.Root().Make<engine::Control>("target");
            receiver = &s.Add<engine::Component>();
            animator = &s.Add<engine::Animator>(target, receiver);
            engine::AnimationClip idle;
            idle.duration = 1;
            idle.loop = true;
            animator->AddState("idle", idle);
            engine::AnimationClip hurt;
            hurt.duration = 0.5f;
            hurt.next = "idle";
            // Each key is a time and a value: the offset climbs from 0 to 20 in the first quarter
            // second and is back at 0 when the clip ends.
            hurt.tracks.push_back({engine::AnimationClip::Channel::OffsetX, {{0, 0}, {0.25f, 20}, {0.5f, 0}}});
            hurt.events.push_back({0.5f, "HurtDone"});
            animator->AddState("hurt", hurt);
            // The star matches whichever state is current, so the hit trigger leads to hurt from
            // anywhere. The next transition starts from idle alone and follows a bool instead of a
            // trigger.
            animator->AddTransition({"*", "hurt", "hit", "", true});
            animator->AddTransition({"idle", "hurt", "", "angry", true});
        });
        tester.engine.OpenScene(0);
        // The receiver is set by the scene callback, so the binding has to come after the scene is
        // opened.
        receiver->Bind("HurtDone", [this] { ++done; });
    }
    TestEngine tester;
    engine::Control* target = nullptr;
    engine::Component* receiver = nullptr;
    engine::Animator* animator = nullptr;
    int done = 0;
};

TEST_F(AnimatorTest, TriggerPlaysStateWhoseEventsFireAndThenReturns) {
    EXPECT_EQ(animator->CurrentState(), "idle");
    animator->SetTrigger("hit");
    EXPECT_EQ(animator->CurrentState(), "hurt");
    tester.Run(0.25);
    // The offset changes by 80 a second here, so a tolerance of 1.5 allows the clip to be about
    // 0.019 seconds off its peak.
    EXPECT_NEAR(target->offset.x, 20, 1.5);
    // The total is now 0.55 seconds, past the end at 0.5, so the event has fired once and the next
    // state has been entered.
    tester.Run(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_FLOAT_EQ(target->offset.x, 0);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndBoolsDriveTransitions) {
    animator->SetSpeed(2);
    animator->SetBool("angry", true);
    // The transition is taken inside SetBool, before any frame runs.
    EXPECT_EQ(animator->CurrentState(), "hurt");
    EXPECT_TRUE(animator->GetBool("angry"));
    // At double speed the half-second clip ends after 0.25 seconds. At normal speed 0.26 would
    // leave it about halfway, with no event fired.
    tester.Run(0.26);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateKeepsTheCurrentOne) {
    animator->Play("nope");
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_TRUE(tester.HasLine("animator: no state nope"));
}

TEST_F(AnimatorTest, AStateEnteredBeforeItsClipWasAddedPlaysItOnceAdded) {
    engine::AnimationClip flash;
    flash.duration = 0.2f;
    // No state of this name exists yet. The animator enters it all the same when flash ends, and
    // has nothing to play there until the clip is added below.
    flash.next = "later";
    animator->AddState("flash", flash);
    animator->Play("flash");
    tester.Run(0.25);
    EXPECT_EQ(animator->CurrentState(), "later");
    EXPECT_FALSE(animator->WantsFrames());

    engine::AnimationClip later;
    later.duration = 1;
    later.tracks.push_back({engine::AnimationClip::Channel::Alpha, {{0, 0}, {1, 1}}});
    animator->AddState("later", later);
    EXPECT_TRUE(animator->WantsFrames());
    tester.Run(0.5);
    EXPECT_NEAR(target->alpha, 0.5f, 0.05f);
}

TEST_F(AnimatorTest, ReplacingTheCurrentStatesClipPlaysTheNewOneOnFromItsTime) {
    animator->SetTrigger("hit");
    // The old clip has played for 0.1 seconds when it is replaced. With 0.9 more the new one
    // stands at 1.0 of its 2 seconds, so the offset is 50. Starting again from zero would give 45,
    // outside the tolerance.
    tester.Run(0.1);
    engine::AnimationClip slower;
    slower.duration = 2;
    slower.tracks.push_back({engine::AnimationClip::Channel::OffsetY, {{0, 0}, {2, 100}}});
    animator->AddState("hurt", slower);
    tester.Run(0.9);
    EXPECT_EQ(animator->CurrentState(), "hurt");
    EXPECT_NEAR(target->offset.y, 50, 1.5);
}

TEST_F(AnimatorTest, ALoopingEventThatLeavesTheStateStopsTheLoopAndItsOtherEvents) {
    engine::AnimationClip beat;
    beat.duration = 0.3f;
    beat.loop = true;
    beat.events = {{0.1f, "Leave"}, {0.2f, "Second"}};
    animator->AddState("beat", beat);
    int second = 0;
    receiver->Bind("Leave", [this] { animator->Play("idle"); });
    receiver->Bind("Second", [&second] { ++second; });
    animator->Play("beat");
    // Left to loop, the clip would reach its second event at 0.2 seconds. The first event leaves
    // the state at 0.1, so that one must not fire.
    tester.Run(0.5);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(second, 0);
}

TEST_F(AnimatorTest, ATriggerWaitsForATransitionThatTakesItUnlessReset) {
    animator->AddTransition({"hurt", "idle", "calm", "", true});
    animator->SetTrigger("calm");  // no transition from idle takes it
    EXPECT_EQ(animator->CurrentState(), "idle");
    // This trigger moves to hurt at once, but the waiting one is not looked at again until the
    // next frame.
    animator->SetTrigger("hit");
    EXPECT_EQ(animator->CurrentState(), "hurt");
    tester.Frame();
    EXPECT_EQ(animator->CurrentState(), "idle");  // the waiting trigger fired at the next frame

    animator->SetTrigger("calm");
    animator->ResetTrigger("calm");
    // The same steps as before, except that the waiting trigger was withdrawn, so hurt survives
    // the frame.
    animator->SetTrigger("hit");
    tester.Frame();
    EXPECT_EQ(animator->CurrentState(), "hurt");
    EXPECT_FALSE(animator->GetBool("never set"));
}

// What an animator asks of the loop: frames only while the player could see something move (or an
// event or the next state is due on time), and a redraw only when a channel took a new value.
struct FramesCase {
    const char* name;
    bool loop;
    bool moves;       // its track's keys differ
    bool hasEvent;
    bool hasNext;
    bool hidden;      // the target's parent is hidden
    bool wants;
    bool paced = false;   // the frames only show a sway: a window may draw them at a gentler pace
};
void PrintTo(const FramesCase& c, std::ostream* os) { *os << c.name; }

class AnimatorFrames : public ::testing::TestWithParam<FramesCase> {
protected:
    AnimatorFrames() {
        tester.engine.RegisterScene(0, [this](engine::Scene& s) {
            // The target sits under a parent so that a case can hide it without touching the
            // target's own visibility.
            stage = &s.Root().Make<engine::Control>("stage");
            target = &stage->Make<engine::Control>("target");
            receiver = &s.Add<engine::Component>();
            receiver->Bind("Tick", [] {});
            animator = &s.Add<engine::Animator>(target, receiver);
            engine::AnimationClip rest;
            rest.tracks.push_back({engine::AnimationClip::Channel::Alpha, {{0, 1}}});
            animator->AddState("rest", rest);
        });
        tester.engine.OpenScene(0);
    }

    // Plays a one-second clip built from the case.
    void Play(const FramesCase& c) {
        engine::AnimationClip clip;
        clip.duration = 1;
        clip.loop = c.loop;
        // A still clip keeps its track and its three keys, all at 0, so what is tested is equal
        // values and not a missing track.
        const float peak = c.moves ? 10.0f : 0.0f;
        clip.tracks.push_back({engine::AnimationClip::Channel::OffsetY, {{0, 0}, {0.5f, peak}, {1, 0}}});
        if (c.hasEvent) clip.events.push_back({0.5f, "Tick"});
        if (c.hasNext) clip.next = "rest";
        animator->AddState("clip", clip);
        stage->SetVisible(!c.hidden);
        animator->Play("clip");
    }

    // Whether any of the next frames marked the screen for a redraw.
    bool RedrawsOver(double seconds) {
        // The first call clears marks left by earlier steps, so the last one reports only what
        // these frames caused.
        tester.engine.CurrentScene()->Root().TakeDirty();
        tester.Run(seconds);
        return tester.engine.CurrentScene()->Root().TakeDirty();
    }

    TestEngine tester;
    engine::Control* stage = nullptr;
    engine::Control* target = nullptr;
    engine::Component* receiver = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_P(AnimatorFrames, AsksForFramesOnlyForWhatIsSeenMovingOrDueOnTime) {
    const FramesCase& c = GetParam();
    Play(c);
    tester.Run(0.2);
    EXPECT_EQ(animator->WantsFrames(), c.wants);
    EXPECT_EQ(tester.engine.NextWakeIn() == 0.0, c.wants) << "the engine passes it on to the loop";
    EXPECT_EQ(tester.engine.FramesPaced(), c.paced) << "an event or a clip that ends is due on time";
    EXPECT_EQ(RedrawsOver(0.2), c.moves && !c.hidden) << "a redraw only for a channel seen taking a new value";
}

INSTANTIATE_TEST_SUITE_P(
    Clips, AnimatorFrames,
    ::testing::Values(FramesCase{"MovingLoop", true, true, false, false, false, true, true},
                      FramesCase{"MovingLoopHidden", true, true, false, false, true, false},
                      FramesCase{"StillLoop", true, false, false, false, false, false},
                      FramesCase{"StillLoopWithEvent", true, false, true, false, false, true},
                      FramesCase{"HiddenLoopWithEvent", true, true, true, false, true, true},
                      FramesCase{"MovingOnce", false, true, false, false, false, true},
                      FramesCase{"MovingOnceHidden", false, true, false, false, true, false},
                      FramesCase{"StillOnceWithNextState", false, false, false, true, false, true},
                      FramesCase{"HiddenOnceWithNextState", false, true, false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorFrames, AClipRestingOnItsLastFrameNeitherAsksForFramesNorRedraws) {
    // The case is passed by hand because a test outside the table has no parameter to ask for.
    Play({"MovingOnce", false, true, false, false, false, true});
    EXPECT_TRUE(RedrawsOver(0.5));
    // This brings the clip to 1.1 seconds, past its one-second length, with no loop or next state
    // to go on to.
    tester.Run(0.6);
    EXPECT_FALSE(animator->WantsFrames());
    EXPECT_FALSE(tester.engine.NextWakeIn().has_value());
    EXPECT_FALSE(RedrawsOver(1)) << "the same values set again draw nothing new";
    EXPECT_FLOAT_EQ(target->offset.y, 0);

    animator->Play("clip");
    EXPECT_TRUE(animator->WantsFrames()) << "playing it again moves again";
    EXPECT_TRUE(RedrawsOver(0.2));
}

TEST_F(AnimatorFrames, AHiddenMovingClipStillAdvancesAndShowsWhereItIsOnceShown) {
    Play({"MovingLoopHidden", true, true, false, false, true, false});
    tester.Run(0.5);
    // Half a second is the time of the peak, 10.
    EXPECT_NEAR(target->offset.y, 10, 0.5) << "time runs on while no one sees it";
    stage->SetVisible(true);
    EXPECT_TRUE(animator->WantsFrames());
    EXPECT_TRUE(RedrawsOver(0.1));
}

}  // namespace
