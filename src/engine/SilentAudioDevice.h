#pragma once
#include <vector>

#include "engine/AudioDevice.h"

namespace engine {

// The sound output when there is no audio device (headless runs, tests, a
// machine without sound): nothing is heard, but what would play is tracked so
// rules can be checked: every one-shot started, and the music state.
class SilentAudioDevice : public AudioDevice {
public:
    Handle Load(const AudioClip& clip) override;
    void PlayOnce(Handle clip) override;
    void PlayMusic(Handle clip) override;
    void StopMusic() override { music_ = -1; }
    bool MusicPlaying() const override { return music_ >= 0; }
    Handle CurrentMusic() const override { return music_; }
    void Pause(bool paused) override { paused_ = paused; }

    const std::vector<Handle>& Played() const { return played_; }
    const std::vector<AudioClip>& Clips() const { return clips_; }
    bool Paused() const { return paused_; }

private:
    std::vector<AudioClip> clips_;
    std::vector<Handle> played_;
    Handle music_ = -1;
    bool paused_ = false;
};

}  // namespace engine
