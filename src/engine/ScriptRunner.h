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
    // One frame, then a due long press.
    void Step();
    // `hold ID [SECONDS]`: a finger held still on the control (0.6 s, past a long press), then lifted.
    std::optional<std::string> Hold(std::string_view rest);
    // The control with that id, shown; and interactable when `acting`.
    Control* Require(std::string_view id, bool acting, std::string& error);

    Engine& engine_;
    PointerInput& pointer_;
    ScreenshotFn screenshot_;
    FrameFn frame_;
};

}  // namespace engine
