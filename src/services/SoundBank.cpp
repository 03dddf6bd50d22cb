/*
 * Effects, music and the typing tick are made lazily: each getter returns -1 until the bank is
 * attached, fills its handle through Load on first use and returns the stored handle afterwards.
 * Load runs the passed maker only when the device wants samples, so the synthesis count covers
 * only sounds that were really rendered.
 */
#include "services/SoundBank.h"

#include <memory>

#include "engine/Engine.h"
#include "services/MusicScores.h"

SoundBank& SoundBank::Of(engine::Engine& engine) {
    if (SoundBank* bank = engine.Find<SoundBank>()) return *bank;
    return engine.KeepAlive(std::make_unique<SoundBank>());
}

template <class Make>
engine::AudioDevice::Handle SoundBank::Load(const char* name, Make make) {
    engine::AudioDevice& device = GetEngine().Audio();
    if (!device.WantsSamples()) return device.Load(engine::AudioClip{name, {}});
    ++synthesized_;
    return device.Load(make());
}

void SoundBank::MakeEffects() {
    // A flag is needed because effects_ starts as zeros, which do not mark a slot as unloaded the
    // way -1 does for music_ and typing_.
    effectsMade_ = true;
    for (int id = 0; id < kEffectCount; ++id)
        effects_[static_cast<std::size_t>(id)] = Load(SoundRecipes::EffectName(id), [id] { return SoundRecipes::Effect(id); });
}

engine::AudioDevice::Handle SoundBank::Clip(int id) {
    if (id < 0 || id >= kEffectCount || !Attached()) return -1;
    if (!effectsMade_) MakeEffects();
    return effects_[static_cast<std::size_t>(id)];
}

engine::AudioDevice::Handle SoundBank::Music(MusicTrack which) {
    if (!Attached()) return -1;
    auto& handle = music_[which == MusicTrack::Boss ? 1 : 0];
    if (handle < 0) handle = Load(MusicScores::Name(which), [which] { return MusicScores::Render(which); });
    return handle;
}

engine::AudioDevice::Handle SoundBank::Typing() {
    if (!Attached()) return -1;
    if (typing_ < 0) typing_ = Load(SoundRecipes::kTypingName, [] { return SoundRecipes::Typing(); });
    return typing_;
}
