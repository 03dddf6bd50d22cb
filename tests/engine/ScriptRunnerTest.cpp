#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/PointerInput.h"
#include "engine/ScriptRunner.h"
#include "support/TestEngine.h"

namespace {

// Repeats whole pieces, not bytes, so a multi-byte character stays intact. Zero or fewer times
// gives an empty string.
std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// One screen with each kind of control a command can meet, and a screenshot
// writer that always fails so the runner's failure path is seen.
class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        tester.engine.RegisterScene(0, [](engine::Scene& s) {
            s.Root().Make<engine::Button>("s/ok", engine::Rect{100, 100, 200, 100}, "OK");
            s.Root().Make<engine::Label>("s/label", engine::Rect{100, 300, 400, 60}, "Hello");
            // Holds a real line break, which the expect command and its error both write as a
            // backslash and an n.
            s.Root().Make<engine::Label>("s/lines", engine::Rect{100, 400, 400, 120}, "one\ntwo");
            s.Root().Make<engine::InputField>("s/field", engine::Rect{100, 600, 300, 80});
            // Hidden after it is made, so commands find it by its id and must then refuse it.
            s.Root().Make<engine::Button>("s/hidden", engine::Rect{100, 800, 200, 100}, "No").SetVisible(false);
        });
        tester.engine.OpenScene(0);
        tester.Frame();
    }

    // An empty result means success, otherwise it holds the error. Printed output gathers in out
    // over all the commands of a test.
    std::optional<std::string> Run(const std::string& line) { return runner.Run(line, out); }

    // Declared before the pointer and the runner, which are both built from its engine.
    TestEngine tester;
    engine::PointerInput pointer{tester.engine};
    std::vector<std::string> screenshots;
    // No frame drawer is given, which is what makes "frames 2" fail in the table. The writer
    // records its path and layers before it returns false, so tests can still look at them.
    engine::ScriptRunner runner{tester.engine, pointer,
                                [this](const std::vector<engine::Control*>& layers, const std::string& path) {
                                    screenshots.push_back(path);
                                    for (const engine::Control* layer : layers) drawnLayers.push_back(layer->Id());
                                    return false;
                                }};
    std::vector<std::string> drawnLayers;
    std::ostringstream out;
};

// Counts the back presses it is offered; takes them when `takes`.
struct BackListener : engine::Component {
    explicit BackListener(bool takes_) : takes(takes_) {}
    bool OnBack() override {
        ++offered;
        return takes;
    }
    // Not fixed at construction: the back test flips it between presses.
    bool takes;
    int offered = 0;
};

// The error is the complete message, so a change of wording in the runner has to be made here too.
struct FailingCommand {
    std::string name;
    std::string line;
    std::string error;
};

void PrintTo(const FailingCommand& c, std::ostream* os) { *os << c.name; }

class ScriptRunnerFails : public ScriptRunnerTest, public ::testing::WithParamInterface<FailingCommand> {};

TEST_P(ScriptRunnerFails, WithThisMessage) {
    // Engine time and the clock are two separate things: wait moves the first and clock sets the
    // second. A refused command may touch neither.
    const double before = tester.engine.Time().unscaledTime;
    const auto clockBefore = tester.clock.Now();
    // A command that wrongly succeeds fails here as well, since an empty result equals no string.
    EXPECT_EQ(Run(GetParam().line), GetParam().error);
    EXPECT_EQ(tester.engine.Time().unscaledTime, before) << "a failed command moves no time";
    EXPECT_EQ(tester.clock.Now(), clockBefore);
}

// At 300 characters it is over the 200 that a message quotes.
const std::string kLongAscii = Repeat("x", 300);
// The ellipsis comes on top of the 200 characters that are kept.
const std::string kCutAscii = Repeat("x", 200) + "…";

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRunnerFails,
    ::testing::Values(
        FailingCommand{"UnknownCommand", "jump now", "unknown command jump"},
        FailingCommand{"UnknownControl", "tap s/none", "unknown control s/none"},
        FailingCommand{"NoControlId", "press", "unknown control "},
        FailingCommand{"Hidden", "release s/hidden", "control s/hidden is hidden"},
        FailingCommand{"NotInteractable", "tap s/label", "control s/label is not interactable"},
        FailingCommand{"NotAField", "type s/ok hi", "control s/ok is not an input field"},
        FailingCommand{"HoldNotANumber", "hold s/ok soon", "hold needs ID [SECONDS up to 60], got soon"},
        FailingCommand{"HoldOverAMinute", "hold s/ok 61", "hold needs ID [SECONDS up to 60], got 61"},
        FailingCommand{"HoldHidden", "hold s/hidden", "control s/hidden is hidden"},
        FailingCommand{"DragMissesANumber", "drag s/ok 1 2 3", "drag needs ID X0 Y0 X1 Y1"},
        FailingCommand{"WaitNotANumber", "wait soon", "wait needs a number of seconds"},
        FailingCommand{"WaitNegative", "wait -1", "wait needs a number of seconds"},
        FailingCommand{"WaitInfinite", "wait inf", "wait needs a number of seconds"},
        FailingCommand{"WaitJustOverAYear", "wait 31536000.5",
                       "wait needs at most 31536000 seconds (one year), got 31536000.5"},
        FailingCommand{"WaitHuge", "wait 1e300", "wait needs at most 31536000 seconds (one year), got 1e300"},
        FailingCommand{"ClockNotATime", "clock tomorrow", "clock needs +SECONDS or ISO-TIME, got tomorrow"},
        FailingCommand{"ClockPlusNothing", "clock +", "clock needs +SECONDS or ISO-TIME, got +"},
        FailingCommand{"ClockJustOverACentury", "clock +3153600001",
                       "clock moves at most 3153600000 seconds (100 years), got +3153600001"},
        FailingCommand{"ClockHugeForward", "clock +1e300",
                       "clock moves at most 3153600000 seconds (100 years), got +1e300"},
        FailingCommand{"ClockHugeBack", "clock +-1e300",
                       "clock moves at most 3153600000 seconds (100 years), got +-1e300"},
        FailingCommand{"ExpectOtherText", "expect s/label Bye",
                       "expected s/label to show \"Bye\" but it shows \"Hello\""},
        FailingCommand{"ExpectKeepsTheErrorOnOneLine", "expect s/lines one\\ntwo!",
                       "expected s/lines to show \"one\\ntwo!\" but it shows \"one\\ntwo\""},
        FailingCommand{"KeyWithoutName", "key", "key needs a key's name: back, got "},
        FailingCommand{"KeyUnknown", "key enter", "key needs a key's name: back, got enter"},
        FailingCommand{"KeyBackWithMore", "key back now", "key needs a key's name: back, got back"},
        FailingCommand{"ScreenshotNoPath", "screenshot", "screenshot needs FILE.png"},
        FailingCommand{"ScreenshotNotWritten", "screenshot /tmp/a b.png", "could not write screenshot /tmp/a b.png"},
        FailingCommand{"FramesNotANumber", "frames many", "frames needs a whole number from 0 to 216000, got many"},
        FailingCommand{"FramesNotWhole", "frames 1.5", "frames needs a whole number from 0 to 216000, got 1.5"},
        FailingCommand{"FramesNegative", "frames -1", "frames needs a whole number from 0 to 216000, got -1"},
        FailingCommand{"FramesOverAnHour", "frames 216001", "frames needs a whole number from 0 to 216000, got 216001"},
        FailingCommand{"FramesWithNothingToDrawOn", "frames 2", "frames needs a run that draws off-screen (--headless)"},
        FailingCommand{"LongCommandIsCut", kLongAscii, "unknown command " + kCutAscii},
        FailingCommand{"IdOfExactlyTheLimitIsWhole", "tap " + Repeat("a", 200), "unknown control " + Repeat("a", 200)},
        FailingCommand{"LongIdIsCutByCharacters", "tap " + Repeat("界", 300), "unknown control " + Repeat("界", 200) + "…"},
        FailingCommand{"CutNeverSplitsACharacter", "tap " + Repeat("a", 199) + "界界",
                       "unknown control " + Repeat("a", 199) + "界…"},
        FailingCommand{"LongHiddenIdIsCut", "type " + kLongAscii + " hi", "unknown control " + kCutAscii},
        FailingCommand{"LongExpectedTextIsCut", "expect s/label " + kLongAscii,
                       "expected s/label to show \"" + kCutAscii + "\" but it shows \"Hello\""},
        FailingCommand{"LongWaitIsCut", "wait 1" + Repeat("0", 299),
                       "wait needs at most 31536000 seconds (one year), got 1" + Repeat("0", 199) + "…"},
        FailingCommand{"LongClockIsCut", "clock " + kLongAscii, "clock needs +SECONDS or ISO-TIME, got " + kCutAscii},
        FailingCommand{"LongScreenshotPathIsCut", "screenshot " + kLongAscii, "could not write screenshot " + kCutAscii},
        // No control character reaches the terminal raw: ESC could recolour or clear it, BEL ring it.
        FailingCommand{"EscapeAndBellAreEscaped", "tap s/\x1b[2Jred\x07", "unknown control s/\\x1B[2Jred\\x07"},
        FailingCommand{"DeleteIsEscaped", "jump\x7f", "unknown command jump\\x7F"},
        FailingCommand{"TabInATextIsEscaped", "expect s/label Hel\tlo",
                       "expected s/label to show \"Hel\\x09lo\" but it shows \"Hello\""},
        FailingCommand{"EscapesCountAsOneCharacterOfTheLimit", "tap " + Repeat("\x1b", 300),
                       "unknown control " + Repeat("\\x1B", 200) + "…"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ScriptRunnerTest, TheLimitsThemselvesAreAccepted) {
    const auto clockBefore = tester.clock.Now();
    // The limit is inclusive, and one second more is refused in the table above.
    EXPECT_EQ(Run("clock +3153600000"), std::nullopt);
    EXPECT_EQ(tester.clock.Now(), clockBefore + 3153600000);
    // The plus marks an offset and the minus belongs to the number, so this takes the clock back
    // to where it began.
    EXPECT_EQ(Run("clock +-3153600000"), std::nullopt);
    EXPECT_EQ(tester.clock.Now(), clockBefore);
    const double before = tester.engine.Time().unscaledTime;
    EXPECT_EQ(Run("wait 0.5"), std::nullopt);
    EXPECT_NEAR(tester.engine.Time().unscaledTime - before, 0.5, 1e-6);
}

TEST_F(ScriptRunnerTest, HoldAndAWaitedPressAreLongPressesThatNeverClick) {
    auto& ok = *tester.engine.CurrentScene()->Root().FindAs<engine::Button>("s/ok");
    std::vector<std::string> events;
    ok.AddListener([&] { events.push_back("click"); });
    ok.onLongPress = [&](engine::Point) { events.push_back("long"); };
    const double before = tester.engine.Time().unscaledTime;
    // Without a number the hold lasts 0.6 seconds, as the next line checks, and that is enough for
    // a long press.
    EXPECT_EQ(Run("hold s/ok"), std::nullopt);
    EXPECT_NEAR(tester.engine.Time().unscaledTime - before, 0.6, 1e-6);
    // Press, wait and release add up to a second long press without a click. The last hold, at 0.2
    // seconds, is too short for one and clicks, so the long-press time lies above 0.2 and not
    // above 0.6.
    for (const char* line : {"press s/ok", "wait 0.6", "release s/ok", "hold s/ok 0.2"}) EXPECT_EQ(Run(line), std::nullopt);
    EXPECT_EQ(events, (std::vector<std::string>{"long", "long", "click"})) << "a short hold is a tap";
}

TEST_F(ScriptRunnerTest, KeyBackFirstLetsTheKeyboardGoThenOffersTheScreenBeforeTheKeptComponents) {
    // Refuses the press at first, so that it travels on to the kept component, which takes it.
    auto& screen = tester.engine.CurrentScene()->Add<BackListener>(false);
    auto& kept = tester.engine.KeepAlive(std::make_unique<BackListener>(true));
    // A focused field stands for an open keyboard.
    tester.engine.Focus(tester.engine.CurrentScene()->Root().FindAs<engine::InputField>("s/field"));

    EXPECT_EQ(Run("key back"), std::nullopt);
    EXPECT_EQ(tester.engine.Focused(), nullptr);
    EXPECT_EQ(screen.offered + kept.offered, 0) << "the first press only closes the keyboard";

    EXPECT_EQ(Run("key back"), std::nullopt);
    EXPECT_EQ(screen.offered, 1);
    EXPECT_EQ(kept.offered, 1) << "the screen's component let it pass";
    screen.takes = true;
    // Called directly for its bool, which tells whether the press was taken; Run gives back only
    // an error or nothing.
    EXPECT_TRUE(tester.engine.Back());
    EXPECT_EQ(screen.offered, 2);
    EXPECT_EQ(kept.offered, 1) << "taken by the screen's component";
    // With both refusing, the press has nowhere left to go and Back gives false.
    screen.takes = kept.takes = false;
    EXPECT_FALSE(tester.engine.Back()) << "nobody took it";
}

TEST_F(ScriptRunnerTest, ScreenshotGetsTheWholePath) {
    const std::string path = "/tmp/" + kLongAscii + ".png";
    // The result is ignored because this writer always fails. Only the error message shortens the
    // path; the writer must get all 309 characters.
    Run("screenshot " + path);
    EXPECT_EQ(screenshots, std::vector<std::string>{path});
}

TEST_F(ScriptRunnerTest, TheOverlayIsActedOnFirstListedAfterTheScreenAndDrawnOverIt) {
    int screenTaps = 0, overlayTaps = 0;
    // Found through the scene's root, so this listener sits on the lower button even once the
    // overlay holds one with the same id.
    tester.engine.CurrentScene()->Root().FindAs<engine::Button>("s/ok")->AddListener([&] { ++screenTaps; });
    engine::Control& overlay = tester.engine.Overlay();
    // Same id and same rectangle as the screen's button, so both a search by id and a tap by
    // position have to choose between the two.
    overlay.Make<engine::Button>("s/ok", engine::Rect{100, 100, 200, 100}, "Over").AddListener([&] { ++overlayTaps; });
    overlay.Make<engine::Label>("o/label", engine::Rect{0, 0, 200, 60}, "Above");

    EXPECT_EQ(Run("tap s/ok"), std::nullopt);
    EXPECT_EQ(overlayTaps, 1);
    EXPECT_EQ(screenTaps, 0) << "the overlay's control lies over the screen's";
    EXPECT_EQ(Run("expect o/label Above"), std::nullopt);
    EXPECT_EQ(Run("dump"), std::nullopt);
    const std::string dump = out.str();
    // Has to come before the order check: a missing label would give npos, the largest value, and
    // pass as being listed last.
    ASSERT_NE(dump.find(R"("id":"o/label")"), std::string::npos) << dump;
    // If the screen's label were missing, its npos would make this fail, so that needs no check of
    // its own.
    EXPECT_GT(dump.find(R"("id":"o/label")"), dump.find(R"("id":"s/lines")"));
    EXPECT_EQ(dump.find(R"("id":"overlay")"), std::string::npos) << "the layer itself is no control";
    Run("screenshot /tmp/shot.png");
    // Listed from the bottom up, so the overlay is drawn last and covers the screen.
    EXPECT_EQ(drawnLayers, (std::vector<std::string>{"screen", "overlay"}));
}

// A runner whose frames are drawn by a stand-in that records the layers it got and fails from a given frame on.
class ScriptRunnerFrames : public ScriptRunnerTest {
protected:
    int drawn = 0;
    // Higher than the number of frames drawn here, so drawing succeeds unless a test lowers it.
    int failFrom = 1000;
    std::vector<std::string> layers;
    // The braces leave the screenshot writer empty, so tests on this runner keep to other
    // commands.
    engine::ScriptRunner drawing{tester.engine, pointer, {}, [this](const std::vector<engine::Control*>& shown) {
                                     for (const engine::Control* layer : shown) layers.push_back(layer->Id());
                                     // Counts before comparing, so the failing frame is included:
                                     // with failFrom at 2, the first frame gives 1 < 2 and
                                     // succeeds, and the second gives 2 < 2 and fails.
                                     return ++drawn < failFrom;
                                 }};
};

TEST_F(ScriptRunnerFrames, EachFrameIsPlayedThenDrawnWithBothLayers) {
    const double before = tester.engine.Time().unscaledTime;
    EXPECT_EQ(drawing.Run("frames 3", out), std::nullopt);
    EXPECT_EQ(drawn, 3);
    // Each drawn frame also moves the engine on by one kFrame, so three frames make three steps of
    // time.
    EXPECT_NEAR(tester.engine.Time().unscaledTime - before, 3 * engine::ScriptRunner::kFrame, 1e-6);
    EXPECT_EQ(layers, (std::vector<std::string>{"screen", "overlay", "screen", "overlay", "screen", "overlay"}));
    // Zero is a valid count that draws nothing, so drawn stays at 3.
    EXPECT_EQ(drawing.Run("frames 0", out), std::nullopt);
    EXPECT_EQ(drawn, 3);
}

TEST_F(ScriptRunnerFrames, AFrameThatCannotBeDrawnStopsTheCommand) {
    failFrom = 2;
    EXPECT_EQ(drawing.Run("frames 5", out), "could not draw a frame");
    // Three of the five frames are not tried after the failure.
    EXPECT_EQ(drawn, 2);
}

}  // namespace
