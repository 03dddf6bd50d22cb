#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct SDL_Thread;

#include "engine/AudioDevice.h"
#include "engine/AudioMixer.h"

namespace engine {

class Log;

// The sound output through an SDL audio device: SDL's audio thread pulls the
// game's own mix from an AudioMixer (the music on its own voice so one-shots
// never cut it, one-shots overlapping on the others), asking SDL for the clips'
// rate and 16-bit samples so it does any conversion the hardware needs. It owns
// the open device and the mixer, and locks the device around every change to
// the mixer made from the game's thread. Made by Later, it opens SDL's audio on a
// worker thread once started, since finding the hardware can take longer than a
// frame: until then the mixer keeps the music it was asked for, which sounds as
// soon as the device runs, and one-shots are dropped (a tap's click heard late
// would sound wrong).
class SdlAudioDevice : public AudioDevice {
public:
    // The SDL device, or a silent one (after one log line) when there is no sound output.
    static std::unique_ptr<AudioDevice> Open(Log& log);
    // A device that opens on a worker thread once Start is called; without sound output it
    // stays silent after one log line.
    static std::unique_ptr<SdlAudioDevice> Later(Log& log);
    ~SdlAudioDevice() override;

    Handle Load(const AudioClip& clip) override;
    void PlayOnce(Handle clip) override;
    void PlayMusic(Handle clip) override;
    void StopMusic() override;
    bool MusicPlaying() const override { return music_ >= 0; }
    Handle CurrentMusic() const override { return music_; }
    void Pause(bool paused) override;
    bool WantsSamples() const override { return !failed_; }
    bool Opening() const override { return !settled_; }
    void Start() override;
    // Waits until a started opening has ended, opened or not.
    void WaitUntilOpened();
    // True while SDL is pulling output from the mixer.
    bool Running() const;

private:
    explicit SdlAudioDevice(Log& log) : log_(log) {}
    // Opens SDL's output and starts it unless paused; an error text when there is none.
    std::string OpenOutput();
    // The opener's body: opens the output and hands over the outcome.
    static int OpenInBackground(void* self);
    // Writes the line of a failed background opening, on the game's thread.
    void ReportFailure();
    // SDL's audio thread asks for `bytes` of output.
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    Log& log_;
    // Held by the game's thread around each call, and by the opener while it hands the device over.
    std::mutex state_;
    // An SDL thread rather than a std::thread: SDL frees what it keeps per thread (its error text) when its own end.
    SDL_Thread* opener_ = nullptr;
    std::atomic<bool> settled_{true};
    std::atomic<bool> failed_{false};
    std::string failure_;   // the opener's error, logged by the game's thread
    std::uint32_t device_ = 0;
    int channels_ = 2;
    AudioMixer mixer_;
    Handle music_ = -1;
    bool paused_ = false;
};

}  // namespace engine
