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
    // Whether clips handed over will be heard: false for a device that only keeps track of what
    // plays (a headless or muted run), which then needs no samples, and for one that failed to open.
    virtual bool WantsSamples() const { return true; }
    // True until a device that opens in the background has opened or failed: whether it will be
    // heard is not known yet, so sound that can wait (the music) waits for it.
    virtual bool Opening() const { return false; }
    // Begins opening a device made to open later; the window loop calls it once its first frame
    // is shown, so the first frame never waits for the sound hardware.
    virtual void Start() {}
};

}  // namespace engine
