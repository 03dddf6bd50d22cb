#include "engine/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/SilentAudioDevice.h"

namespace engine {

namespace {

constexpr int kBufferSamples = 1024;   // about 23 ms: taps feel immediate, no underruns

}  // namespace

std::unique_ptr<AudioDevice> SdlAudioDevice::Open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Write(std::string("no sound output (") + SDL_GetError() + "); playing silently");
        return std::make_unique<SilentAudioDevice>();
    }
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
        log.Write(std::string("no sound output (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioDevice>();
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannel + 1);
    return std::unique_ptr<AudioDevice>(new SdlAudioDevice(log, frequency, format, channels));
}

SdlAudioDevice::SdlAudioDevice(Log& log, int frequency, std::uint16_t format, int channels)
    : log_(log), frequency_(frequency), format_(format), channels_(channels) {}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    sounds_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioDevice::Sound::~Sound() {
    if (chunk) Mix_FreeChunk(chunk);   // frees the chunk only: the bytes are ours
}

AudioDevice::Handle SdlAudioDevice::Load(const AudioClip& clip) {
    auto sound = std::make_unique<Sound>();
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::kSampleRate, format_,
                                         static_cast<Uint8>(channels_), frequency_);
    if (needed < 0) {
        log_.Write("cannot convert sound " + clip.name + ": " + SDL_GetError());
    } else if (!clip.samples.empty()) {
        const std::size_t length = clip.samples.size() * sizeof(std::int16_t);
        sound->bytes.resize(length * static_cast<std::size_t>(cvt.len_mult));
        std::memcpy(sound->bytes.data(), clip.samples.data(), length);
        cvt.buf = sound->bytes.data();
        cvt.len = static_cast<int>(length);
        if (needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            const auto converted = static_cast<Uint32>(needed == 0 ? cvt.len : cvt.len_cvt);
            sound->bytes.resize(converted);
            sound->chunk = Mix_QuickLoad_RAW(sound->bytes.data(), converted);
        } else {
            log_.Write("cannot convert sound " + clip.name + ": " + SDL_GetError());
        }
    }
    sounds_.push_back(std::move(sound));
    return static_cast<Handle>(sounds_.size()) - 1;
}

Mix_Chunk* SdlAudioDevice::ChunkOf(Handle clip) const {
    if (clip < 0 || clip >= static_cast<Handle>(sounds_.size())) return nullptr;
    return sounds_[static_cast<std::size_t>(clip)]->chunk;
}

void SdlAudioDevice::PlayOnce(Handle clip) {
    // In the background nothing may sound; a one-shot started then would be lost anyway.
    if (paused_) return;
    if (Mix_Chunk* chunk = ChunkOf(clip)) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudioDevice::PlayMusic(Handle clip) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk || Mix_PlayChannel(kMusicChannel, chunk, -1) < 0) return;
    if (paused_) Mix_Pause(kMusicChannel);
    music_ = clip;
}

void SdlAudioDevice::StopMusic() {
    Mix_HaltChannel(kMusicChannel);
    music_ = -1;
}

void SdlAudioDevice::Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace engine
