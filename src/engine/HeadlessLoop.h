#pragma once
#include <iosfwd>
#include <string>

namespace engine {

class Engine;
class ScriptReader;

// Runs the game with no window and no audio device on the virtual frame
// clock, driven by a script (a file, or standard input read line by line
// with every output line flushed so a driving program can react).
class HeadlessLoop {
public:
    HeadlessLoop(Engine& engine, std::string contentDir) : engine_(engine), contentDir_(std::move(contentDir)) {}

    // Returns the process exit status: 0, or 1 after the first failed command,
    // a line over the length cap or a read error.
    int Run(ScriptReader& script, std::ostream& out, std::ostream& err);

private:
    // Reports the failure on `err` and in the log, then quits; returns 1.
    int Fail(int lineNumber, const std::string& error, std::ostream& err);

    Engine& engine_;
    std::string contentDir_;
};

}  // namespace engine
