#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Control;
class Engine;
class PointerInput;

// The automation interface: runs one script command a line against the
// current screen and the overlay above it (tap, press, release, hold, drag, type, key back, wait,
// clock, dump, expect, screenshot, frames, quit). A failed command yields one error message.
// The commands are a table: each name leads to one member that reads the rest of its line (an error
// before it acts) and then acts.
class ScriptRunner {
public:
    // Draws the layers (the screen's tree, then the overlay above it) into one picture.
    using ScreenshotFn = std::function<bool(const std::vector<Control*>& layers, const std::string& pngPath)>;

    // Draws the layers as one frame of the window would; "frames" needs one, so a run without fails it.
    using FrameFn = std::function<bool(const std::vector<Control*>& layers)>;

    ScriptRunner(Engine& engine, PointerInput& pointer, ScreenshotFn screenshot, FrameFn frame = {});

    // Runs one line; output (dump) goes to `out`. Returns an error message, or nullopt on success.
    std::optional<std::string> Run(std::string_view line, std::ostream& out);
    // Advances game time frame by frame (1/60 s frames).
    void Wait(double seconds);
    // One JSON line: the screen number and every shown control.
    std::string Dump();
    // Whether the control with that id is on the current screen or the overlay, and shown.
    bool IsShown(std::string_view id);
    // Script input (or a control's text) inside an error: kept to one line and to 200 characters, so a
    // huge line cannot flood standard error and the log, with every control character escaped
    // (a line break as \n, ESC as \x1B), so none reaches the terminal raw.
    static std::string Quote(std::string_view text);
    // A wait's argument: a finite number of seconds, zero or more, written alone.
    static std::optional<double> ParseSeconds(std::string_view text);

    static constexpr float kFrame = 1.0f / 60;
    // A longer wait is a mistake in the script, not a wish: it would run for days of real time.
    static constexpr long long kMaxWaitSeconds = 365LL * 86400;
    // One clock move; keeps the clock's seconds far inside the 64-bit range.
    static constexpr long long kMaxClockMoveSeconds = 100 * kMaxWaitSeconds;
    // "frames N" draws at most this many: an hour at 60 frames a second.
    static constexpr long long kMaxFrames = 3600LL * 60;

private:
    // An error message, or nullopt on success.
    using Result = std::optional<std::string>;
    // One line of the table: a command's name and the member that runs the rest of its line.
    struct Command {
        std::string_view name;
        Result (ScriptRunner::*run)(std::string_view rest, std::ostream& out);
    };
    // The command of that name; nullptr for none.
    static const Command* Lookup(std::string_view name);

    // One frame, then a due long press.
    void Step();

    // The commands, each given the rest of its line after the name.
    Result Tap(std::string_view rest, std::ostream& out);
    Result Press(std::string_view rest, std::ostream& out);
    Result Release(std::string_view rest, std::ostream& out);
    // `hold ID [SECONDS]`: a finger held still on the control (0.6 s, past a long press), then lifted.
    Result Hold(std::string_view rest, std::ostream& out);
    // `drag ID X0 Y0 X1 Y1`: pressed on the control at the first point, moved in ten frames to the second.
    Result Drag(std::string_view rest, std::ostream& out);
    // `type ID TEXT`: the field's text replaced by TEXT, as typed with the field focused.
    Result Type(std::string_view rest, std::ostream& out);
    Result WaitFor(std::string_view rest, std::ostream& out);
    // `clock +SECONDS` moves the clock, `clock ISO-TIME` sets it.
    Result SetClock(std::string_view rest, std::ostream& out);
    Result DumpTo(std::string_view rest, std::ostream& out);
    // `expect ID TEXT`: the control shows TEXT, with or without its markup.
    Result Expect(std::string_view rest, std::ostream& out);
    Result Screenshot(std::string_view rest, std::ostream& out);
    Result Key(std::string_view rest, std::ostream& out);
    // `frames N`: frames of play each drawn as the window draws them, what measures a drawn frame's cost.
    Result Frames(std::string_view rest, std::ostream& out);
    Result Quit(std::string_view rest, std::ostream& out);
    // The control with that id, shown; and interactable when `acting`.
    Control* Require(std::string_view id, bool acting, std::string& error);
    // Runs `act` on the control Require finds; Require's error when it finds none.
    Result OnControl(std::string_view id, bool acting, const std::function<Result(Control&)>& act);

    Engine& engine_;
    PointerInput& pointer_;
    ScreenshotFn screenshot_;
    FrameFn frame_;
};

}  // namespace engine
