#pragma once
#include "engine/WindowPass.h"

namespace engine {

class AudioDevice;
class Engine;

// The desktop's driver of the window's passes (see WindowPass): it runs them one after another and,
// whenever no pass is due at once, sleeps on the event queue until the next is due or an event comes
// (an input, a web answer, a script's timer), so an idle screen keeps no core busy. Even then a pass
// runs four times a second, so per-frame timers still tick. On a renderer that does not wait for the
// display it caps the frames at 60 a second.
class WindowLoop {
public:
    using Options = WindowPass::Options;

    WindowLoop(Engine& engine, AudioDevice& audio, Options options);
    // Returns the process exit status: 1 when the window could not open or the script failed.
    int Run();

private:
    WindowPass pass_;
};

}  // namespace engine
