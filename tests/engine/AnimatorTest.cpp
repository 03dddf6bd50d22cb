#include <gtest/gtest.h>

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
            hurt.tracks.push_back({engine::AnimationClip::Channel::OffsetX, {{0, 0}, {0.25f, 20}, {0.5f, 0}}});
            hurt.events.push_back({0.5f, "HurtDone"});
            animator->AddState("hurt", hurt);
            animator->AddTransition({"*", "hurt", "hit", "", true});
            animator->AddTransition({"idle", "hurt", "", "angry", true});
        });
        tester.engine.OpenScene(0);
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
    EXPECT_NEAR(target->offset.x, 20, 1.5);
    tester.Run(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_FLOAT_EQ(target->offset.x, 0);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndBoolsDriveTransitions) {
    animator->speed = 2;
    animator->SetBool("angry", true);
    EXPECT_EQ(animator->CurrentState(), "hurt");
    EXPECT_TRUE(animator->GetBool("angry"));
    tester.Run(0.26);
    EXPECT_EQ(done, 1);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateKeepsTheCurrentOne) {
    animator->Play("nope");
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_TRUE(tester.HasLine("animator: no state nope"));
}

}  // namespace
