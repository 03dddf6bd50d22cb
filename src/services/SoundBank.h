#pragma once
#include <array>

#include "engine/AudioDevice.h"
#include "engine/Component.h"
#include "services/MusicTrack.h"
#include "services/SoundRecipes.h"

namespace engine {
class Engine;
}

// The game's synthesized sounds, made on first use and loaded once into the
// engine's audio device for the whole run: the eight numbered effects, the
// story writer's typing tick and the two music loops. It owns only their
// handles; the device owns the samples. Kept alive across screens.
class SoundBank : public engine::Component {
public:
    static constexpr int kEffectCount = SoundRecipes::kEffectCount;

    // The bank kept by the engine, created and kept alive the first time it is asked for.
    static SoundBank& Of(engine::Engine& engine);

    // The handle of effect `id` (0..7), or -1 for any other id.
    engine::AudioDevice::Handle Clip(int id);
    engine::AudioDevice::Handle Music(MusicTrack which);
    engine::AudioDevice::Handle Typing();

private:
    void MakeEffects();

    std::array<engine::AudioDevice::Handle, kEffectCount> effects_{};
    bool effectsMade_ = false;
    std::array<engine::AudioDevice::Handle, 2> music_{-1, -1};
    engine::AudioDevice::Handle typing_ = -1;
};
