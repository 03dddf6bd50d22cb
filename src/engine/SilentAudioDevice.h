#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/AudioDevice.h"
#include "engine/AudioMixer.h"

namespace engine {

// The sound output when there is no audio device (headless runs, tests, a
// machine without sound): nothing is heard, but what would play is tracked so
// rules can be checked: every one-shot started, and the music state. It runs
// the same mixer as the real device, but only when asked: Mix renders the
// next stretch of output, so a test can listen to a run, and a run that never
// asks pays only for starting voices. One made for a run no one listens to
// (headless or muted) wants no samples, so the game synthesizes nothing for it.
class SilentAudioDevice : public AudioDevice {
public:
    explicit SilentAudioDevice(bool wantsSamples = true) : wantsSamples_(wantsSamples) {}

    Handle Load(const AudioClip& clip) override { return mixer_.Load(clip); }
    void PlayOnce(Handle clip) override;
    void PlayMusic(Handle clip) override;
    void StopMusic() override;
    bool MusicPlaying() const override { return music_ >= 0; }
    Handle CurrentMusic() const override { return music_; }
    void Pause(bool paused) override;
    bool WantsSamples() const override { return wantsSamples_; }

    const std::vector<Handle>& Played() const { return played_; }
    const std::vector<AudioClip>& Clips() const { return mixer_.Clips(); }
    bool Paused() const { return paused_; }

    // The next `frames` of mono output, as the real device would have played them; sounds
    // started since the last call begin at its start.
    void Mix(std::int16_t* out, std::size_t frames) { mixer_.Mix(out, frames, 1); }
    const AudioMixer::Meter& Metering() const { return mixer_.Metering(); }

private:
    bool Valid(Handle clip) const { return clip >= 0 && clip < static_cast<Handle>(Clips().size()); }

    bool wantsSamples_;
    AudioMixer mixer_;
    std::vector<Handle> played_;
    Handle music_ = -1;
    bool paused_ = false;
};

}  // namespace engine
