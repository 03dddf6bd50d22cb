/*
 * Passes each call on to the mixer and keeps the record that tests read; an invalid handle returns
 * first, so it neither enters that record nor stops running music.
 */
#include "engine/SilentAudioDevice.h"

namespace engine {

void SilentAudioDevice::PlayOnce(Handle clip) {
    if (!Valid(clip)) return;
    played_.push_back(clip);
    mixer_.PlayOnce(clip);
}

void SilentAudioDevice::PlayMusic(Handle clip) {
    if (!Valid(clip)) return;
    music_ = clip;
    if (!mixer_.PlayMusic(clip)) mixer_.StopMusic();   // an empty clip is silent music here
}

void SilentAudioDevice::StopMusic() {
    music_ = -1;
    mixer_.StopMusic();
}

void SilentAudioDevice::Pause(bool paused) {
    paused_ = paused;
    mixer_.Pause(paused);
}

}  // namespace engine
