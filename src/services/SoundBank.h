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
// story writer's typing tick and the two music loops. A device that will not be
// heard (headless, muted, or failed to open) is handed each sound by name with no
// samples, so nothing is synthesized for it and what plays is still tracked. It
// owns only their handles; the device owns the samples. Kept alive across screens.
class SoundBank : public engine::Component {
public:
    static constexpr int kEffectCount = SoundRecipes::kEffectCount;

    // The bank kept by the engine, created and kept alive the first time it is asked for.
    static SoundBank& Of(engine::Engine& engine);

    // The handle of effect `id` (0..7), or -1 for any other id.
    engine::AudioDevice::Handle Clip(int id);
    engine::AudioDevice::Handle Music(MusicTrack which);
    engine::AudioDevice::Handle Typing();
    // How many sounds it has synthesized so far.
    int Synthesized() const { return synthesized_; }

private:
    void MakeEffects();
    // Hands the device the sound `make` synthesizes, or only its name when the device will not be heard.
    template <class Make>
    engine::AudioDevice::Handle Load(const char* name, Make make);

    std::array<engine::AudioDevice::Handle, kEffectCount> effects_{};
    bool effectsMade_ = false;
    std::array<engine::AudioDevice::Handle, 2> music_{-1, -1};
    engine::AudioDevice::Handle typing_ = -1;
    int synthesized_ = 0;
};
