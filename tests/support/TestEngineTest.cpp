#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Button.h"
#include "engine/Label.h"

namespace {

// A screen with a button, half of it under a card in the overlay: the one place where finding a
// control and a finger's tap part ways.
class TestEngineControls : public ::testing::Test {
protected:
    TestEngineControls() {
        t.engine.RegisterScene(0, [this](engine::Scene& scene) {
            scene.Root().Make<engine::Button>("s/ok", engine::Rect{100, 100, 200, 100}, "OK").AddListener([this] {
                ++screenTaps;
            });
        });
        t.engine.OpenScene(0);
        t.engine.Overlay()
            .Make<engine::Button>("o/card", engine::Rect{150, 100, 200, 100}, "Card")
            .AddListener([this] { ++cardTaps; });
        t.Frame();
    }

    TestEngine t;
    int screenTaps = 0;
    int cardTaps = 0;
};

TEST_F(TestEngineControls, FindsOnTheScreenAndInTheOverlayAndStopsAtAMissingIdByName) {
    EXPECT_EQ(t.Find("s/ok").Text(), "OK");
    EXPECT_EQ(t.FindAs<engine::Button>("o/card").Text(), "Card");
    try {
        t.Find("s/none");
        ADD_FAILURE() << "a missing control was found";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "no control s/none");
    }
}

TEST_F(TestEngineControls, ATapIsAFingerOnTheMiddleSoWhatLiesOnTopThereTakesIt) {
    t.Tap("s/ok");
    EXPECT_EQ(cardTaps, 1) << "the card covers the button's middle";
    EXPECT_EQ(screenTaps, 0);
    t.engine.Overlay().Find("o/card")->SetVisible(false);
    t.Tap("s/ok");
    EXPECT_EQ(screenTaps, 1);
}

}  // namespace
