/*
 * Holds a device and a track, and acts on the device only after checking which track it is
 * playing, since other sources share it.
 */
#include "engine/MusicSource.h"

#include <utility>

namespace engine {

// The source is left with no device and track -1, so its destructor stops nothing.
MusicSource::MusicSource(MusicSource&& other) noexcept
    : device_(std::exchange(other.device_, nullptr)), track_(std::exchange(other.track_, -1)) {}

MusicSource& MusicSource::operator=(MusicSource&& other) noexcept {
    if (this != &other) {
        Stop();   // the track it held would otherwise play on with no owner
        device_ = std::exchange(other.device_, nullptr);
        track_ = std::exchange(other.track_, -1);
    }
    return *this;
}

void MusicSource::Play() {
    if (HasTrack() && !IsPlaying()) device_->PlayMusic(track_);
}

void MusicSource::Stop() {
    if (IsPlaying()) device_->StopMusic();
}

bool MusicSource::IsPlaying() const {
    return HasTrack() && device_->MusicPlaying() && device_->CurrentMusic() == track_;
}

}  // namespace engine
