#include "engine/SilentAudioDevice.h"

namespace engine {

AudioDevice::Handle SilentAudioDevice::Load(const AudioClip& clip) {
    clips_.push_back(clip);
    return static_cast<Handle>(clips_.size()) - 1;
}

void SilentAudioDevice::PlayOnce(Handle clip) {
    if (clip >= 0 && clip < static_cast<Handle>(clips_.size())) played_.push_back(clip);
}

void SilentAudioDevice::PlayMusic(Handle clip) {
    if (clip >= 0 && clip < static_cast<Handle>(clips_.size())) music_ = clip;
}

}  // namespace engine
