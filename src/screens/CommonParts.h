#pragma once
#include "services/Audio_state.h"
#include "services/MusicTrack.h"

namespace engine {
class Scene;
}
class LoadingSc;
class Sfx_manager;

// The parts every screen carries: the loading panel with its loader, the
// notice panel, the screen's music player and its sound-effect player.
class CommonParts {
public:
    static LoadingSc& AddLoader(engine::Scene& scene, bool startGameScene);
    static void AddNotice(engine::Scene& scene);
    static Sfx_manager& AddSound(engine::Scene& scene, Audio_state state, MusicTrack track);
    // Keeps the game's long-lived records and sound bank, creating them on the first screen.
    static void KeepRecords(engine::Scene& scene, const class GameContent& content);
};
