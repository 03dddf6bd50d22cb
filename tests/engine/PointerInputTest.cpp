#include <gtest/gtest.h>

#include <vector>

#include "engine/Button.h"
#include "engine/Camera2D.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/PointerInput.h"
#include "support/TestEngine.h"

namespace {

// A screen with a button over a draggable backdrop, and a name field.
class PointerInputTest : public ::testing::Test {
protected:
    PointerInputTest() {
        tester.engine.RegisterScene(0, [this](engine::Scene& s) {
            backdrop = &s.Root().Make<engine::Control>("backdrop", engine::Rect{0, 0, 720, 1280});
            backdrop->onPress = [this](engine::Point p) { events.push_back("press " + Where(p)); };
            backdrop->onDrag = [this](engine::Point p) { events.push_back("drag " + Where(p)); };
            backdrop->onTap = [this] { events.push_back("backdrop tap"); };
            button = &s.Root().Make<engine::Button>("button", engine::Rect{100, 100, 200, 100}, "OK");
            button->AddListener([this] { events.push_back("click"); });
            field = &s.Root().Make<engine::InputField>("field", engine::Rect{100, 400, 300, 80}, "", 4);
        });
        tester.engine.OpenScene(0);
    }
    static std::string Where(engine::Point p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    TestEngine tester;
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
    EXPECT_EQ(events, (std::vector<std::string>{"click", "press 500,900", "backdrop tap"}));
}

TEST_F(PointerInputTest, DragBeyondTheSlopIsNotATap) {
    pointer.Press({500, 900});
    pointer.Move({505, 905});
    pointer.Move({540, 900});
    pointer.Release({540, 900});
    EXPECT_EQ(events, (std::vector<std::string>{"press 500,900", "drag 505,905", "drag 540,900"}));
}

TEST_F(PointerInputTest, LeavingAPressedButtonLetsGoWithoutAClick) {
    int released = 0;
    button->onRelease = [&](engine::Point) { ++released; };
    pointer.Press({150, 150});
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
    pointer.TapOn(*button);
    button->SetInteractable(true);
    button->SetVisible(false);
    button->Click();
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerInputTest, TappingAFieldFocusesItAndTypingKeepsWithinTheLimit) {
    pointer.TapOn(*field);
    EXPECT_EQ(tester.engine.Focused(), field);
    field->Type("艾琳\x01" "ab");  // a control character never enters
    field->Type("cd");
    EXPECT_EQ(field->Text(), "艾琳ab");
    field->Backspace();
    EXPECT_EQ(field->Text(), "艾琳a");
    field->Type("\xE8\x89");  // a broken sequence shows as one replacement mark, never as half a character
    EXPECT_EQ(field->Text(), "艾琳a\xEF\xBF\xBD");
    pointer.Press({600, 1200});  // a tap elsewhere closes the keyboard
    pointer.Release({600, 1200});
    EXPECT_EQ(tester.engine.Focused(), nullptr);
}

TEST_F(PointerInputTest, AClippingViewHidesTheTapsOfWhatLiesOutsideIt) {
    auto& view = tester.engine.CurrentScene()->Root().Make<engine::Control>("view", engine::Rect{400, 600, 200, 200});
    view.clipChildren = true;
    auto& sign = view.Make<engine::Control>("sign", engine::Rect{100, 0, 200, 100});
    sign.onTap = [this] { events.push_back("sign tap"); };
    pointer.Press({650, 650});  // on the sign, but beyond the view's right edge
    pointer.Release({650, 650});
    pointer.Press({550, 650});
    pointer.Release({550, 650});
    EXPECT_EQ(events, (std::vector<std::string>{"press 650,650", "backdrop tap", "sign tap"}));
}

TEST(Camera2D, ScreenAndWorldPositionsRoundTrip) {
    engine::Camera2D camera;
    camera.position = {1.5f, -2};
    engine::Point world = camera.ScreenToWorld({460, 540});
    EXPECT_FLOAT_EQ(world.x, 2.5f);
    EXPECT_FLOAT_EQ(world.y, -1);  // world y grows upwards
    engine::Point back = camera.WorldToScreen(world);
    EXPECT_FLOAT_EQ(back.x, 460);
    EXPECT_FLOAT_EQ(back.y, 540);
}

}  // namespace
