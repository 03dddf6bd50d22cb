#pragma once
#include <string>

namespace engine {

class AudioDevice;
class Engine;
class ScriptReader;

// The desktop/phone loop: a window scaled to the 720x1280 logical screen (opened
// as large as the desktop allows, see WindowPlacement), mouse and touch through
// one pointer layer, Esc and the phone's back key as the engine's back action,
// IME text input, lifecycle saves,
// and redrawing only when something changed or moves. When nothing animates
// it sleeps on the event queue so an idle screen keeps no core busy. The audio
// device is started once the first frame is shown, so that frame never waits for it.
class WindowLoop {
public:
    struct Options {
        bool fullscreen = false;
        std::string title = "Vorn Story";
        std::string contentDir;
        std::string iconPath;
        // Drives the play from the first presented frame on (a WindowScript); the loop goes on when it ends.
        ScriptReader* script = nullptr;
        // Writes to the log, every ten seconds, how many frames were presented (the debug level).
        bool logPresents = false;
        bool quitAfterFirstFrame = false;
    };

    WindowLoop(Engine& engine, AudioDevice& audio, Options options);
    // Returns the process exit status: 1 when the script failed.
    int Run();
    // Ends the loop's sleep on the event queue; safe from any thread (an answer from the web arrived).
    static void WakeFromAnyThread();

private:
    Engine& engine_;
    AudioDevice& audio_;
    Options options_;
};

}  // namespace engine
