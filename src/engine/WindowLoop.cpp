#include "engine/WindowLoop.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

constexpr double kIdleWakeSeconds = 0.25;   // per-frame timers still tick while idle
constexpr Uint32 kFrameMillis = 16;         // 60 fps cap when vsync is unavailable

// How long to sleep on the event queue before a pass due in `dueIn` seconds (none: only an event brings work).
int SleepMillis(std::optional<double> dueIn) {
    return static_cast<int>(1000 * std::min(dueIn.value_or(kIdleWakeSeconds), kIdleWakeSeconds)) + 1;
}

}  // namespace

WindowLoop::WindowLoop(Engine& engine, AudioDevice& audio, Options options) : pass_(engine, audio, std::move(options)) {}

int WindowLoop::Run() {
    if (!pass_.Open()) return 1;
    for (WindowPass::Outcome outcome = pass_.Pass(); !outcome.finished; outcome = pass_.Pass()) {
        std::optional<double> dueIn = outcome.dueIn;
        if (outcome.presented && !pass_.PresentWaitsForDisplay()) {
            SDL_Delay(kFrameMillis);
            if (dueIn) dueIn = std::max(0.0, *dueIn - kFrameMillis / 1000.0);  // the cap's wait counts towards it
        }
        // Waits without taking the event, so the pass sees it and lets the time asleep pass before it.
        if (dueIn != 0.0) SDL_WaitEventTimeout(nullptr, SleepMillis(dueIn));
    }
    return pass_.Close();
}

}  // namespace engine
