#include "engine/SdlAudioDevice.h"

#include <SDL.h>

#include <mutex>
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
    // Device 0 (not open yet) has no audio thread to hold off.
    explicit AudioLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_ != 0) SDL_LockAudioDevice(device_);
    }
    ~AudioLock() {
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(Log& log) {
    // Made first, so SDL's audio thread is handed the mixer it will pull from.
    std::unique_ptr<SdlAudioDevice> opened(new SdlAudioDevice(log));
    const std::string error = opened->OpenOutput();
    if (error.empty()) return opened;
    log.Write("no sound output (" + error + "); playing silently");
    return std::make_unique<SilentAudioDevice>();
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Later(Log& log) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(log));
    device->settled_ = false;
    return device;
}

void SdlAudioDevice::Start() {
    if (settled_ || opener_) return;
    opener_ = SDL_CreateThread(&SdlAudioDevice::OpenInBackground, "audio opener", this);
    if (!opener_) OpenInBackground(this);   // no thread to be had: open here rather than never
}

int SdlAudioDevice::OpenInBackground(void* self) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    std::string error = device.OpenOutput();
    {
        std::lock_guard<std::mutex> guard(device.state_);
        device.failure_ = std::move(error);
        device.failed_ = !device.failure_.empty();
        device.settled_ = true;
    }
    // Wakes a window loop asleep on its event queue, so the screen's music can start.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
    return 0;
}

void SdlAudioDevice::WaitUntilOpened() {
    if (opener_) SDL_WaitThread(opener_, nullptr);
    opener_ = nullptr;
    ReportFailure();
}

bool SdlAudioDevice::Running() const {
    return settled_ && device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void SdlAudioDevice::ReportFailure() {
    if (failure_.empty()) return;
    log_.Write("no sound output (" + failure_ + "); playing silently");
    failure_.clear();
}

std::string SdlAudioDevice::OpenOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    SDL_AudioSpec wanted{};
    wanted.freq = AudioClip::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::Fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the hardware takes, so the mixer always writes this format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return error;
    }
    // The device opens paused, so its thread reads nothing until it is handed over here.
    std::lock_guard<std::mutex> guard(state_);
    device_ = device;
    channels_ = got.channels;
    if (!paused_) SDL_PauseAudioDevice(device, 0);
    return {};
}

SdlAudioDevice::~SdlAudioDevice() {
    WaitUntilOpened();
    if (device_ == 0) return;   // never opened: the opening has already given the subsystem back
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
    std::lock_guard<std::mutex> guard(state_);
    AudioLock lock(device_);
    return mixer_.Load(std::move(copy));
}

void SdlAudioDevice::PlayOnce(Handle clip) {
    std::lock_guard<std::mutex> guard(state_);
    ReportFailure();
    if (device_ == 0) return;   // not open (yet): dropped rather than heard late
    AudioLock lock(device_);
    mixer_.PlayOnce(clip);
}

void SdlAudioDevice::PlayMusic(Handle clip) {
    std::lock_guard<std::mutex> guard(state_);
    ReportFailure();
    AudioLock lock(device_);
    if (mixer_.PlayMusic(clip)) music_ = clip;
}

void SdlAudioDevice::StopMusic() {
    std::lock_guard<std::mutex> guard(state_);
    AudioLock lock(device_);
    mixer_.StopMusic();
    music_ = -1;
}

void SdlAudioDevice::Pause(bool paused) {
    std::lock_guard<std::mutex> guard(state_);
    if (paused == paused_) return;
    paused_ = paused;
    {
        AudioLock lock(device_);
        mixer_.Pause(paused);
    }
    // In the background the audio thread need not run at all.
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine
