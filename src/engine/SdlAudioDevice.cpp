#include "engine/SdlAudioDevice.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/SilentAudioDevice.h"

namespace engine {

namespace {

constexpr int kBufferFrames = 1024;   // about 23 ms: taps feel immediate, no underruns

// Holds SDL's audio lock for one change to the mixer, so the audio thread never sees half of it.
class AudioLock {
public:
    explicit AudioLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~AudioLock() { SDL_UnlockAudioDevice(device_); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Write(std::string("no sound output (") + SDL_GetError() + "); playing silently");
        return std::make_unique<SilentAudioDevice>();
    }
    // Made first, so SDL's audio thread is handed the mixer it will pull from.
    std::unique_ptr<SdlAudioDevice> opened(new SdlAudioDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Fill;
    wanted.userdata = opened.get();
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the hardware takes, so the mixer always writes this format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        log.Write(std::string("no sound output (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioDevice>();
    }
    opened->device_ = device;
    opened->channels_ = got.channels;
    SDL_PauseAudioDevice(device, 0);   // a device opens paused
    return opened;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;   // never opened: Open has already given the subsystem back
    SDL_CloseAudioDevice(device_);   // waits for the audio thread, which reads the mixer
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(device.channels_);
    const std::size_t frames = static_cast<std::size_t>(bytes) / frameBytes;
    device.mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), frames, device.channels_);
}

AudioDevice::Handle SdlAudioDevice::Load(const AudioClip& clip) {
    AudioClip copy = clip;   // copied outside the lock, so the audio thread waits only for the hand-over
    AudioLock lock(device_);
    return mixer_.Load(std::move(copy));
}

void SdlAudioDevice::PlayOnce(Handle clip) {
    AudioLock lock(device_);
    mixer_.PlayOnce(clip);
}

void SdlAudioDevice::PlayMusic(Handle clip) {
    AudioLock lock(device_);
    if (mixer_.PlayMusic(clip)) music_ = clip;
}

void SdlAudioDevice::StopMusic() {
    AudioLock lock(device_);
    mixer_.StopMusic();
    music_ = -1;
}

void SdlAudioDevice::Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    {
        AudioLock lock(device_);
        mixer_.Pause(paused);
    }
    // In the background the audio thread need not run at all.
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine
