#pragma once
#include <cstdint>
#include <memory>

#include "engine/AudioDevice.h"
#include "engine/AudioMixer.h"

namespace engine {

class Log;

// The sound output through an SDL audio device: SDL's audio thread pulls the
// game's own mix from an AudioMixer (the music on its own voice so one-shots
// never cut it, one-shots overlapping on the others), asking SDL for the clips'
// rate and 16-bit samples so it does any conversion the hardware needs. It owns
// the open device and the mixer, and locks the device around every change to
// the mixer made from the game's thread.
class SdlAudioDevice : public AudioDevice {
public:
    // The SDL device, or a silent one (after one log line) when there is no sound output.
    static std::unique_ptr<AudioDevice> Open(Log& log);
    ~SdlAudioDevice() override;

    Handle Load(const AudioClip& clip) override;
    void PlayOnce(Handle clip) override;
    void PlayMusic(Handle clip) override;
    void StopMusic() override;
    bool MusicPlaying() const override { return music_ >= 0; }
    Handle CurrentMusic() const override { return music_; }
    void Pause(bool paused) override;

private:
    SdlAudioDevice() = default;
    // SDL's audio thread asks for `bytes` of output.
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    int channels_ = 2;
    AudioMixer mixer_;
    Handle music_ = -1;
    bool paused_ = false;
};

}  // namespace engine
