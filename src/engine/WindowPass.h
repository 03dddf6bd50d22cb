#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/PointerInput.h"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace engine {

class AudioDevice;
class Engine;
class ScriptReader;

// The window's play cut into passes that a driver runs: Open makes a window scaled to the 720x1280
// logical screen (opened as large as the desktop allows, see WindowPlacement), its renderer and
// painter, and hooks the engine to them; each Pass takes every waiting event (mouse and touch through
// one pointer layer, Esc and the phone's back key as the engine's back action, IME text input,
// lifecycle saves), advances the game by the real time since the last pass, draws and presents only
// when something changed or moves, and lets the window script run; Close hands everything back.
// While only movement for the eye goes on (Engine::FramesPaced), the next pass is due a 30th of a
// second after the last present rather than at once.
// A pass never blocks or sleeps: it tells its driver when the next one is due, and the driver
// decides how to wait (the desktop's WindowLoop sleeps on the event queue). The audio device is
// started once the first frame is shown, so that frame never waits for it.
// It owns the window, the renderer, the painter, the pointer layer and the window script.
class WindowPass {
public:
    struct Options {
        bool fullscreen = false;
        std::string title = "Vorn Story";
        std::string contentDir;
        // Where drawn pictures are kept between runs (see Painter); empty keeps none, as the browser's build,
        // whose data folder is copied to its storage after every change.
        std::string pictureCacheDir;
        std::string iconPath;
        // Drives the play from the first presented frame on (a WindowScript); the play goes on when it ends.
        ScriptReader* script = nullptr;
        // Writes to the log, every ten seconds, how many frames were presented (the debug level).
        bool logPresents = false;
        bool quitAfterFirstFrame = false;
    };

    // What one pass leaves its driver.
    struct Outcome {
        // Seconds until the next pass is due: 0 for at once, none when only an event can bring work.
        std::optional<double> dueIn;
        bool presented = false;
        // The game quit, or its first frame was shown when asked to quit then: no pass is due any more.
        bool finished = false;
    };

    WindowPass(Engine& engine, AudioDevice& audio, Options options);
    ~WindowPass();
    WindowPass(const WindowPass&) = delete;
    WindowPass& operator=(const WindowPass&) = delete;

    // False, with the cause in the log, when the window or its renderer cannot be made.
    bool Open();
    // Pumps the events, advances the game, presents if anything changed and lets the script run.
    Outcome Pass();
    // Returns the process exit status: 1 when the script failed. A pass left open closes when it goes.
    int Close();
    // Whether presenting waits for the display's refresh; a driver paces the frames itself when not.
    bool PresentWaitsForDisplay() const;
    // The pointer layer the window's taps go through, for an automation that taps as a finger would.
    PointerInput& Pointer() { return pointer_; }

    // Makes the event queue non-empty, which ends a driver's sleep on it; safe from any thread (an
    // answer from the web arrived, a script's wait is over).
    static void WakeFromAnyThread();

private:
    // What lives from Open to Close: the window, its renderer and painter, the script.
    struct Opened;

    // Hooks the engine's text input, scene preparing and opening to the window, and the lifecycle filter to SDL.
    void HookEngine();
    // Takes every waiting event, and a lifecycle request another thread handed over.
    void PumpEvents();
    void Handle(const SDL_Event& event);
    // Back in front after a stay in the background: the game told once if it saved for it, the sound on again.
    void EnterForeground();
    void HandlePointer(const SDL_Event& event);
    // The back key, and the keys a focused field takes (backspace; enter lets the field go).
    void HandleKey(const SDL_KeyboardEvent& key);
    // Advances the game by the real time since the last advance, a long stall counted short.
    void Advance();
    // Draws the screen and the overlay and presents them when either changed, something moves or the
    // window asked for it; true when it presented.
    bool PresentIfDirty();
    std::optional<double> NextPassIn() const;
    Outcome Finish(Outcome outcome);

    Engine& engine_;
    AudioDevice& audio_;
    Options options_;
    PointerInput pointer_;
    std::unique_ptr<Opened> opened_;
    bool redraw_ = true;
    bool presented_ = false;   // a frame has been shown: the script may run
    bool resting_ = false;     // the last pass asked for no pass at once, so its driver may have slept
    bool finished_ = false;
};

}  // namespace engine
