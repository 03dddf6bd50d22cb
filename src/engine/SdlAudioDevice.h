#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

class Log;

// The sound output through SDL_mixer: 16 mixing channels, channel 0 kept for
// the looping music so one-shots never cut it, the others shared by one-shots
// so they overlap. It owns the converted sample data of every clip it was
// given and the open audio device; only one may exist at a time.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 16;
    static constexpr int kMusicChannel = 0;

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
    // A clip in the device's own format; the chunk points into `bytes`.
    struct Sound {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
        ~Sound();
    };

    SdlAudioDevice(Log& log, int frequency, std::uint16_t format, int channels);
    Mix_Chunk* ChunkOf(Handle clip) const;

    Log& log_;
    int frequency_;
    std::uint16_t format_;
    int channels_;
    std::vector<std::unique_ptr<Sound>> sounds_;
    Handle music_ = -1;
    bool paused_ = false;
};

}  // namespace engine
