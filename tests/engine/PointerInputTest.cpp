#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Button.h"
#include "engine/ButtonShake.h"
#include "engine/Camera2D.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/PointerInput.h"
#include "support/TestEngine.h"

namespace {

// A screen with a button over a draggable backdrop, and a name field.
class PointerInputTest : public ::testing::Test {
protected:
    // The scene is opened in the constructor's body, once the members have their starting values,
    // so the pointers set by the builder are not reset to null. The tests use them at once.
    PointerInputTest() {
        tester.engine.RegisterScene(0, [this](engine::Scene& s) {
            // Covers the whole screen and is made first, so the later controls lie above it. A
            // pointer event that slips past them shows up in the list as a backdrop entry.
            backdrop = &s.Root().Make<engine::Control>("backdrop", engine::Rect{0, 0, 720, 1280});
            backdrop->onPress = [this](engine::Point p) { events.push_back("press " + Where(p)); };
            backdrop->onDrag = [this](engine::Point p) { events.push_back("drag " + Where(p)); };
            backdrop->onTap = [this] { events.push_back("backdrop tap"); };
            button = &s.Root().Make<engine::Button>("button", engine::Rect{100, 100, 200, 100}, "OK");
            button->AddListener([this] { events.push_back("click"); });
            // The 4 is the most characters the field takes.
            field = &s.Root().Make<engine::InputField>("field", engine::Rect{100, 400, 300, 80}, "", 4);
        });
        tester.engine.OpenScene(0);
    }
    static std::string Where(engine::Point p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    TestEngine tester;
    // Holds on to the tester's engine, so it must be declared after tester: members are built in
    // this order and destroyed in reverse.
    engine::PointerInput pointer{tester.engine};
    engine::Control* backdrop = nullptr;
    engine::Button* button = nullptr;
    engine::InputField* field = nullptr;
    std::vector<std::string> events;
};

TEST_F(PointerInputTest, TapHitsTheTopmostControlThatTakesThePointer) {
    pointer.Press({150, 150});
    EXPECT_TRUE(button->pressed);
    pointer.Release({152, 151});
    EXPECT_FALSE(button->pressed);
    pointer.Press({500, 900});
    pointer.Release({500, 900});
    // No "press 150,150" appears: the button keeps its tap to itself, although the backdrop lies
    // under it.
    EXPECT_EQ(events, (std::vector<std::string>{"click", "press 500,900", "backdrop tap"}));
}

TEST_F(PointerInputTest, DragBeyondTheSlopIsNotATap) {
    pointer.Press({500, 900});
    // About 7 pixels, still within the slop, yet already reported as a drag. Only the next move,
    // 40 pixels from the press, costs the finger its tap.
    pointer.Move({505, 905});
    pointer.Move({540, 900});
    pointer.Release({540, 900});
    EXPECT_EQ(events, (std::vector<std::string>{"press 500,900", "drag 505,905", "drag 540,900"}));
}

TEST_F(PointerInputTest, LeavingAPressedButtonLetsGoWithoutAClick) {
    int released = 0;
    button->onRelease = [&](engine::Point) { ++released; };
    pointer.Press({150, 150});
    // The button ends at x 300. Sliding off it calls onRelease straight away, and neither coming
    // back nor lifting the finger there starts a new press or a second release.
    pointer.Move({400, 150});
    EXPECT_FALSE(button->pressed);
    EXPECT_EQ(released, 1);
    pointer.Move({150, 150});
    pointer.Release({150, 150});
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerInputTest, DisabledButtonAndHiddenControlsDoNothing) {
    button->SetInteractable(false);
    // The empty list at the end also shows that a disabled button still stops the tap: otherwise
    // the backdrop below would have logged a press.
    pointer.TapOn(*button);
    button->SetInteractable(true);
    button->SetVisible(false);
    // Called directly, without the pointer, so the button itself has to refuse while hidden.
    button->Click();
    EXPECT_TRUE(events.empty());
}

// A finger on a greyed button: nothing is called, the tap does not fall through to what lies under it,
// and the button shakes sideways for a few frames, then stands where it stood.
TEST_F(PointerInputTest, AGreyedButtonTakesTheTapAndShakesSideways) {
    button->SetInteractable(false);
    button->offset.x = 4;  // where an animation left it
    const engine::Point centre = button->ScreenRect().Center();
    pointer.Press(centre);
    pointer.Release(centre);
    EXPECT_TRUE(events.empty()) << "no click, and the backdrop under it heard nothing";
    std::vector<float> path;
    for (int frame = 0; frame < engine::ButtonShake::kFrames + 2; ++frame) {
        tester.Frame();
        path.push_back(button->offset.x);
    }
    EXPECT_LT(*std::min_element(path.begin(), path.end()), 4);
    EXPECT_GT(*std::max_element(path.begin(), path.end()), 4);
    EXPECT_EQ(path.back(), 4);
    const engine::ButtonShake* shake = tester.engine.Find<engine::ButtonShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FALSE(shake->WantsFrames()) << "done shaking";

    button->SetInteractable(true);
    pointer.Press(centre);
    pointer.Release(centre);
    EXPECT_EQ(events, std::vector<std::string>{"click"});
    EXPECT_FALSE(shake->Shaking(*button)) << "a usable button only clicks";
}

TEST_F(PointerInputTest, TappingAFieldFocusesItAndTypingKeepsWithinTheLimit) {
    pointer.TapOn(*field);
    EXPECT_EQ(tester.engine.Focused(), field);
    // The literal is split because a and b are hex digits and would be read as part of \x01. What
    // is left is four characters, which fills the field, so "cd" finds no room.
    field->Type("艾琳\x01" "ab");  // a control character never enters
    field->Type("cd");
    EXPECT_EQ(field->Text(), "艾琳ab");
    field->Backspace();
    EXPECT_EQ(field->Text(), "艾琳a");
    // Backspace has freed one place, and the replacement mark takes it as a single character.
    field->Type("\xE8\x89");  // a broken sequence shows as one replacement mark, never as half a character
    EXPECT_EQ(field->Text(), "艾琳a\xEF\xBF\xBD");
    pointer.Press({600, 1200});  // a tap elsewhere closes the keyboard
    pointer.Release({600, 1200});
    EXPECT_EQ(tester.engine.Focused(), nullptr);
}

TEST_F(PointerInputTest, AClippingViewHidesTheTapsOfWhatLiesOutsideIt) {
    auto& view = tester.engine.CurrentScene()->Root().Make<engine::Control>("view", engine::Rect{400, 600, 200, 200});
    view.clipChildren = true;
    // On the screen the sign covers x 500 to 700 and its view 400 to 600. At 650 the tap passes
    // through to the backdrop; at 550 the sign takes it and the backdrop hears nothing.
    auto& sign = view.Make<engine::Control>("sign", engine::Rect{100, 0, 200, 100});
    sign.onTap = [this] { events.push_back("sign tap"); };
    pointer.Press({650, 650});  // on the sign, but beyond the view's right edge
    pointer.Release({650, 650});
    pointer.Press({550, 650});
    pointer.Release({550, 650});
    EXPECT_EQ(events, (std::vector<std::string>{"press 650,650", "backdrop tap", "sign tap"}));
}

// One way of holding the button that explains itself on a long press.
struct HoldCase {
    const char* name;
    double seconds;       // how long the finger stays down
    float moveBy;         // how far it moves right after the press (still on the button)
    bool enabled;         // the button's own action is offered
    float timeScale;      // the game's speed while holding
    // The whole list expected once the finger is lifted, so an empty one means neither a click nor
    // an explanation.
    std::vector<std::string> events;
};

class LongPressTest : public PointerInputTest, public ::testing::WithParamInterface<HoldCase> {
protected:
    // The base constructor has already opened the scene, so button is set by now.
    LongPressTest() {
        button->onLongPress = [this](engine::Point p) { events.push_back("long " + Where(p)); };
    }
    void Hold(double seconds) {
        // Adding up 1/60 gathers rounding errors; the small margin keeps them from adding a frame.
        // 0.6 seconds gives 36 frames and 0.45 gives 27.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            // The frame moves the time on first, so that Update judges the hold by the new time.
            tester.Frame();
            pointer.Update();
        }
    }
};

TEST_P(LongPressTest, AStillHoldExplainsInsteadOfActing) {
    const HoldCase& c = GetParam();
    button->SetInteractable(c.enabled);
    tester.engine.Time().timeScale = c.timeScale;
    pointer.Press({150, 150});
    if (c.moveBy != 0) pointer.Move({150 + c.moveBy, 150});
    Hold(c.seconds);
    // rfind with position 0 matches at the start only: a test for the prefix "long".
    if (!events.empty() && events.back().rfind("long", 0) == 0) {
        EXPECT_FALSE(button->pressed) << "the button looks let go of once it has explained itself";
    }
    // Lifts where the finger already is, so the release adds no movement of its own.
    pointer.Release({150 + c.moveBy, 150});
    EXPECT_EQ(events, c.events);
}

// With a wobble of 8 pixels the report still says 150,150: the place of the press, not where the
// finger is now. Once the hold has explained itself, lifting the finger adds no click. A move of
// 30 ends at x 180, still on the button, and loses both the click and the explanation.
INSTANTIATE_TEST_SUITE_P(
    Holds, LongPressTest,
    ::testing::Values(HoldCase{"HeldStill", 0.6, 0, true, 1, {"long 150,150"}},
                      HoldCase{"LiftedBeforeHalfASecond", 0.45, 0, true, 1, {"click"}},
                      HoldCase{"WobbleInsideTheSlop", 0.6, 8, true, 1, {"long 150,150"}},
                      HoldCase{"MovedPastTheSlop", 0.6, 30, true, 1, {}},
                      HoldCase{"DisabledButtonStillExplains", 0.6, 0, false, 1, {"long 150,150"}},
                      HoldCase{"DisabledButtonTapped", 0.1, 0, false, 1, {}},
                      HoldCase{"PausedGameHoldsOnRealTime", 0.6, 0, true, 0, {"long 150,150"}}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST_F(PointerInputTest, TheWaitForALongPressCountsDownOnlyOnControlsThatHaveOne) {
    button->onLongPress = [this](engine::Point) { events.push_back("long"); };
    pointer.Press({500, 900});  // the backdrop explains nothing: a window loop must not wake for it
    EXPECT_EQ(pointer.LongPressIn(), std::nullopt);
    pointer.Release({500, 900});
    pointer.Press({150, 150});
    ASSERT_TRUE(pointer.LongPressIn());
    // No frame has passed since the press, so the full wait is left.
    EXPECT_DOUBLE_EQ(*pointer.LongPressIn(), engine::PointerInput::kLongPressSeconds);
    // 15 frames of 1/60 second are 0.25 seconds. The remaining wait goes down with the time alone,
    // without an Update in between.
    for (int i = 0; i < 15; ++i) tester.Frame();
    EXPECT_NEAR(*pointer.LongPressIn(), engine::PointerInput::kLongPressSeconds - 0.25, 1e-6);
    for (int i = 0; i < 15; ++i) tester.Frame();
    pointer.Update();
    EXPECT_EQ(pointer.LongPressIn(), std::nullopt) << "fired once, nothing more to wait for";
    // The finger is still down, and a second Update must not fire the press again: the list holds
    // "long" once.
    pointer.Update();
    EXPECT_EQ(events, (std::vector<std::string>{"press 500,900", "backdrop tap", "long"}));
}

TEST_F(PointerInputTest, AHoldOnAControlThatIsGoneOrHiddenFiresNothing) {
    auto& root = tester.engine.CurrentScene()->Root();
    auto& sign = root.Make<engine::Control>("sign", engine::Rect{400, 600, 100, 100});
    sign.onLongPress = [this](engine::Point) { events.push_back("sign long"); };
    pointer.Press({450, 650});
    root.Remove(sign);  // a screen switch or a closing panel frees what the finger is on
    // 40 frames are about 0.67 seconds, longer than the hold that fires elsewhere in these tests,
    // so a forgotten press would show.
    for (int i = 0; i < 40; ++i) {
        tester.Frame();
        pointer.Update();
    }
    EXPECT_FALSE(pointer.Pressing());
    // Lifting the finger now must not reach the backdrop either, which has lain bare at this spot
    // since the sign went.
    pointer.Release({450, 650});

    button->onLongPress = [this](engine::Point) { events.push_back("long"); };
    pointer.Press({150, 150});
    // Here the control still exists but cannot be seen; the hold must end without "long", and the
    // release without a click.
    button->SetVisible(false);
    for (int i = 0; i < 40; ++i) {
        tester.Frame();
        pointer.Update();
    }
    pointer.Release({150, 150});
    EXPECT_TRUE(events.empty());
}

TEST(Camera2D, ScreenAndWorldPositionsRoundTrip) {
    engine::Camera2D camera;
    camera.position = {1.5f, -2};
    // The figures fit 100 pixels to a unit around 360,640, the middle of a 720 by 1280 screen: 100
    // pixels right of it gives 1.5 + 1, and 100 pixels up gives -2 + 1.
    engine::Point world = camera.ScreenToWorld({460, 540});
    EXPECT_FLOAT_EQ(world.x, 2.5f);
    EXPECT_FLOAT_EQ(world.y, -1);  // world y grows upwards
    engine::Point back = camera.WorldToScreen(world);
    EXPECT_FLOAT_EQ(back.x, 460);
    EXPECT_FLOAT_EQ(back.y, 540);
}

}  // namespace
