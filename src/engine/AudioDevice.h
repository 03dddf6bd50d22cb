#pragma once
#include <memory>

#include "engine/AudioClip.h"

namespace engine {

// The sound output: one music track at a time and any number of overlapping
// one-shot clips. Clips are handed over once and then named by their handle.
class AudioDevice {
public:
    using Handle = int;
    virtual ~AudioDevice() = default;

    // Takes a clip; the handle stays valid for the device's lifetime.
    virtual Handle Load(const AudioClip& clip) = 0;
    // Plays a clip once over whatever is already playing.
    virtual void PlayOnce(Handle clip) = 0;
    // Loops a clip as the music; replaces the music that was playing.
    virtual void PlayMusic(Handle clip) = 0;
    virtual void StopMusic() = 0;
    virtual bool MusicPlaying() const = 0;
    virtual Handle CurrentMusic() const = 0;
    // The program went to the background or came back.
    virtual void Pause(bool paused) = 0;
};

}  // namespace engine
