#pragma once
#include <iosfwd>
#include <string>

namespace engine {

class Engine;

// Runs the game with no window and no audio device on the virtual frame
// clock, driven by a script (a file, or standard input read line by line
// with every output line flushed so a driving program can react).
class HeadlessLoop {
public:
    HeadlessLoop(Engine& engine, std::string contentDir) : engine_(engine), contentDir_(std::move(contentDir)) {}

    // Returns the process exit status: 0, or 1 after the first failed command.
    int Run(std::istream& script, std::ostream& out, std::ostream& err);

private:
    Engine& engine_;
    std::string contentDir_;
};

}  // namespace engine
