#pragma once
#include "engine/AudioDevice.h"

namespace engine {

// A screen's music player: one looping track on the shared audio device. It
// only ever stops the device's music when its own track is the one playing,
// and it stops it when it goes away, so a screen's music ends with the screen.
class MusicSource {
public:
    MusicSource() = default;
    MusicSource(AudioDevice& device, AudioDevice::Handle track) : device_(&device), track_(track) {}
    MusicSource(MusicSource&& other) noexcept;
    MusicSource& operator=(MusicSource&& other) noexcept;
    MusicSource(const MusicSource&) = delete;
    MusicSource& operator=(const MusicSource&) = delete;
    ~MusicSource() { Stop(); }

    // Starts its track looping; a track that already plays goes on without restarting.
    void Play();
    void Stop();
    bool IsPlaying() const;

    AudioDevice::Handle Track() const { return track_; }
    bool HasTrack() const { return device_ != nullptr && track_ >= 0; }

private:
    AudioDevice* device_ = nullptr;
    AudioDevice::Handle track_ = -1;
};

}  // namespace engine
