#pragma once
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/ScriptRunner.h"

namespace engine {

class Engine;
class PointerInput;
class ScriptReader;

// A script driving the window's play on the real clock, for automation and measurements that need a real
// window (a player's start, the CPU an idle screen takes). Between frames the loop lets it run lines until
// one waits: "wait S" lets S real seconds of play pass, "await ID S" waits until the control shows (failing
// after S seconds); every other line is the headless automation's command. A failed line quits the game.
// It owns the runner; the loop gives it the clock and a way to wake it when a wait is over.
class WindowScript {
public:
    // `now` reads real seconds; `wakeIn` asks the loop to run again after that many seconds, even when idle.
    struct Clock {
        std::function<double()> now;
        std::function<void(double seconds)> wakeIn;
    };

    WindowScript(Engine& engine, PointerInput& pointer, ScriptReader& reader, Clock clock, std::ostream& out,
                 std::ostream& err);

    // Runs lines until one waits, the script ends or a line fails.
    void Step();
    bool Failed() const { return failed_; }
    bool Finished() const { return finished_; }

    // An await gives up after this long when its line names no time.
    static constexpr double kDefaultAwaitSeconds = 30;
    // How often an await looks again while the window has nothing to do.
    static constexpr double kAwaitLookSeconds = 0.05;

private:
    // Whether the current wait or await still holds; re-arms the wake while it does.
    bool Waiting();
    // Takes the window's own commands; returns an error, or nullopt also for a line it left to the runner.
    std::optional<std::string> RunLine(const std::string& line, bool& handled);
    void Fail(const std::string& error);

    Engine& engine_;
    ScriptReader& reader_;
    Clock clock_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptRunner runner_;
    int lineNumber_ = 0;
    std::optional<double> waitUntil_;
    std::optional<double> wakeAt_;  // when the wake last asked of the loop comes
    std::string awaited_;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace engine
