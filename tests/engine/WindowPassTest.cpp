#include "engine/WindowPass.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/InputField.h"
#include "support/TestEngine.h"

namespace {

// A screen whose one component can be set moving, keeps a timer when asked and counts the back actions.
class Probe : public engine::Component {
public:
    bool WantsFrames() const override { return moving; }
    bool PacedFrames() const override { return paced; }
    bool OnBack() override {
        ++backs;
        return true;
    }

    bool moving = false;
    bool paced = false;
    int backs = 0;
};

// A window opened on SDL's dummy video driver over that screen; the first pass has shown it.
class WindowPassRuns : public ::testing::Test {
protected:
    WindowPassRuns() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        tester.engine.RegisterScene(0, [this](engine::Scene& s) {
            s.Root().Make<engine::Control>("s/card", engine::Rect{100, 100, 200, 100});
            probe = &s.Add<Probe>();
            probe->Bind("ring", [this] { ++rings; });
        });
        tester.engine.OpenScene(0);
    }

    void SetUp() override {
        ASSERT_TRUE(pass.Open());
        first = pass.Pass();
    }

    static engine::WindowPass::Options Window() {
        engine::WindowPass::Options options;
        options.contentDir = VORN_SOURCE_CONTENT_DIR;
        return options;
    }
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event BackKey(bool repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }

    TestEngine tester;
    Probe* probe = nullptr;
    int rings = 0;
    int taps = 0;
    engine::WindowPass pass{tester.engine, tester.audio, Window()};
    engine::WindowPass::Outcome first;
};

TEST_F(WindowPassRuns, ShowsTheFirstFrameThenDrawsNothingAndWaitsForAnEvent) {
    EXPECT_TRUE(first.presented);
    EXPECT_FALSE(first.dueIn.has_value()) << *first.dueIn;

    const engine::WindowPass::Outcome idle = pass.Pass();
    EXPECT_FALSE(idle.presented);
    EXPECT_FALSE(idle.dueIn.has_value()) << *idle.dueIn;
    EXPECT_FALSE(idle.finished);

    engine::WindowPass::WakeFromAnyThread();  // a web answer with nothing to show
    const engine::WindowPass::Outcome woken = pass.Pass();
    EXPECT_FALSE(woken.presented);
    EXPECT_FALSE(woken.dueIn.has_value());
    EXPECT_EQ(pass.Close(), 0);
}

TEST_F(WindowPassRuns, ReportsHowSoonATimerIsDueAndDrawsNothingMeanwhile) {
    probe->Invoke("ring", 2);
    const engine::WindowPass::Outcome waiting = pass.Pass();
    EXPECT_FALSE(waiting.presented);
    ASSERT_TRUE(waiting.dueIn.has_value());
    // A pass advances the game by at most a third of a second, however long the machine stalls.
    EXPECT_GT(*waiting.dueIn, 1.5);
    EXPECT_LE(*waiting.dueIn, 2.0);
    EXPECT_EQ(rings, 0);
}

TEST_F(WindowPassRuns, AsksForTheNextPassAtOnceAndPresentsEachWhileSomethingMoves) {
    probe->moving = true;
    for (int i = 0; i < 2; ++i) {
        const engine::WindowPass::Outcome moving = pass.Pass();
        EXPECT_TRUE(moving.presented) << "pass " << i;
        EXPECT_EQ(moving.dueIn, 0.0) << "pass " << i;
    }
    probe->moving = false;
    EXPECT_EQ(pass.Pass().dueIn, std::nullopt);
}

// What moves on the screen: a slow drift for the eye alone, or beside it something whose every frame counts.
struct PaceCase {
    const char* name;
    bool timedBeside;
    bool paced;   // the next pass waits for a 30th of a second after the present
};
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class WindowPassPaces : public WindowPassRuns, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(WindowPassPaces, DrawsADriftForTheEyeThirtyTimesASecondAndTimedMovementAtOnce) {
    const PaceCase& c = GetParam();
    probe->moving = probe->paced = true;
    if (c.timedBeside) tester.engine.CurrentScene()->Add<Probe>().moving = true;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 before = SDL_GetPerformanceCounter();
    const engine::WindowPass::Outcome moving = pass.Pass();
    const double passSeconds = static_cast<double>(SDL_GetPerformanceCounter() - before) / frequency;
    EXPECT_TRUE(moving.presented);
    ASSERT_TRUE(moving.dueIn.has_value());
    if (c.paced) {
        // Due a 30th of a second after the present, which came within this pass.
        EXPECT_LE(*moving.dueIn, 1.0 / 30);
        EXPECT_GE(*moving.dueIn, std::max(0.0, 1.0 / 30 - passSeconds) - 1e-9);
    } else {
        EXPECT_EQ(*moving.dueIn, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Movement, WindowPassPaces,
                         ::testing::Values(PaceCase{"DriftAlone", false, true}, PaceCase{"DriftBesideTimed", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowPassRuns, TakesTheBackKeyOncePerPressAndFinishesOnQuit) {
    Push(BackKey(false));
    Push(BackKey(true));
    EXPECT_FALSE(pass.Pass().finished);
    EXPECT_EQ(probe->backs, 1) << "a held key's repeats go back no further";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(pass.Pass().finished);
    EXPECT_TRUE(tester.engine.QuitRequested());
    EXPECT_TRUE(pass.Pass().finished) << "a finished pass stays finished";
}

// Input as SDL delivers it to a pass, and what the screen holds after: the taps of a button over the
// whole screen and a field's text and keyboard.
struct InputCase {
    const char* name;
    bool focused;   // the field has the keyboard before the events
    std::vector<SDL_Event> events;
    int taps;
    std::string text;
    bool focusedAfter;
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

SDL_Event Mouse(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = event.button.y = 5;
    return event;
}
SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    return event;
}
SDL_Event Key(SDL_Keycode sym) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    return event;
}

class WindowPassInput : public WindowPassRuns, public ::testing::WithParamInterface<InputCase> {};

TEST_P(WindowPassInput, ReachesThePointerLayerAndTheFocusedField) {
    const InputCase& c = GetParam();
    engine::Control& root = tester.engine.CurrentScene()->Root();
    auto& field = root.Make<engine::InputField>("s/field", engine::Rect{0, 1200, 300, 80});
    root.Make<engine::Button>("s/all", engine::Rect{0, 0, 720, 1280}, "").AddListener([this] { ++taps; });
    if (c.focused) tester.engine.Focus(&field);
    for (const SDL_Event& event : c.events) Push(event);
    pass.Pass();
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(field.Text(), c.text);
    EXPECT_EQ(tester.engine.Focused() == &field, c.focusedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Events, WindowPassInput,
    ::testing::Values(
        InputCase{"LeftPressAndReleaseTap", false,
                  {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)}, 1, "", false},
        InputCase{"OtherButtonsTapNothing", false,
                  {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT)}, 0, "", false},
        InputCase{"TextGoesToTheFocusedField", true, {Typed("艾琳")}, 0, "艾琳", true},
        InputCase{"BackspaceTakesTheLastCharacter", true, {Typed("ab"), Key(SDLK_BACKSPACE)}, 0, "a", true},
        InputCase{"EnterLetsTheFieldGo", true, {Typed("ab"), Key(SDLK_RETURN)}, 0, "ab", false},
        InputCase{"KeypadEnterLetsTheFieldGo", true, {Key(SDLK_KP_ENTER)}, 0, "", false},
        InputCase{"OtherKeysLeaveTheField", true, {Typed("ab"), Key(SDLK_a)}, 0, "ab", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
