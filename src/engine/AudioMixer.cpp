/*
 * Turns loaded clips into output samples. Starting a sound just records a clip handle and position
 * 0 in a voice; Mix later splits the request into blocks, and for each one the music and active
 * one-shots are added as floats into the shared sum_ buffer, then scaled, limited and written as
 * 16-bit samples. Handles are indexes into clips_, so a clip must be loaded before it can be
 * played.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kFromSample = 1.0f / 32768.0f;
constexpr float kToSample = 32767.0f;

}  // namespace

AudioMixer::Handle AudioMixer::Load(AudioClip clip) {
    clips_.push_back(std::move(clip));
    return static_cast<Handle>(clips_.size()) - 1;
}

void AudioMixer::PlayOnce(Handle clip) {
    // In the background nothing may sound; a one-shot started then would be lost anyway.
    if (paused_ || !Valid(clip) || clips_[static_cast<std::size_t>(clip)].samples.empty()) return;
    // The same clip started twice before the next mix would sound in step, only twice as loud: once is enough.
    const auto waiting = [clip](const Voice& v) { return v.clip == clip && v.position == 0; };
    if (std::any_of(voices_.begin(), voices_.end(), waiting)) return;
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.Active(); });
    if (free != voices_.end()) *free = {clip, 0};
}

bool AudioMixer::PlayMusic(Handle clip) {
    // An empty clip must not become the music: a looping voice with no samples would add nothing
    // per pass, and AddVoice would never finish its block.
    if (!Valid(clip) || clips_[static_cast<std::size_t>(clip)].samples.empty()) return false;
    music_ = {clip, 0};
    return true;
}

float AudioMixer::Limit(float x) {
    const float size = std::abs(x);
    if (size <= kKnee) return x;
    // tanh leaves the knee with slope 1, so the bend has no corner, and stays below the ceiling.
    const float room = kCeiling - kKnee;
    // The curve works on the size and copysign restores the sign. A sum of 1.4 gives 0.7 + 0.27 *
    // tanh(0.7 / 0.27), about 0.967; -1.4 gives about -0.967.
    return std::copysign(kKnee + room * std::tanh((size - kKnee) / room), x);
}

void AudioMixer::AddVoice(Voice& voice, std::size_t frames, bool loop) {
    const std::vector<std::int16_t>& samples = clips_[static_cast<std::size_t>(voice.clip)].samples;
    std::size_t done = 0;
    while (done < frames) {
        // Each pass copies up to the end of the block or of the clip, whichever is nearer. A
        // looping clip of 100 samples at position 60 fills 256 frames as 40, 100, 100 and 16, and
        // stays at position 16.
        const std::size_t n = std::min(frames - done, samples.size() - voice.position);
        const std::int16_t* from = samples.data() + voice.position;
        for (std::size_t i = 0; i < n; ++i) sum_[done + i] += static_cast<float>(from[i]) * kFromSample;
        done += n;
        voice.position += n;
        if (voice.position < samples.size()) continue;
        if (!loop) {
            // Resetting the voice sets its clip to -1, which frees the slot for PlayOnce even when
            // the clip ended exactly with the block.
            voice = {};
            return;
        }
        voice.position = 0;
    }
}

void AudioMixer::MixBlock(std::int16_t* out, std::size_t frames, int channels) {
    std::fill_n(sum_.begin(), frames, 0.0f);
    if (music_.Active()) AddVoice(music_, frames, true);
    for (Voice& voice : voices_)
        if (voice.Active()) AddVoice(voice, frames, false);
    for (std::size_t i = 0; i < frames; ++i) {
        const float summed = sum_[i] * kHeadroom;
        const float size = std::abs(summed);
        meter_.loudestSum = std::max(meter_.loudestSum, size);
        if (size > kKnee) ++meter_.limited;
        // The ceiling keeps the product within about 31784 either way, so the narrowing to 16 bits
        // cannot overflow.
        const auto sample = static_cast<std::int16_t>(std::lround(Limit(summed) * kToSample));
        for (int c = 0; c < channels; ++c) *out++ = sample;
    }
    meter_.frames += frames;
}

void AudioMixer::Mix(std::int16_t* out, std::size_t frames, int channels) {
    if (paused_) {
        std::fill_n(out, frames * static_cast<std::size_t>(channels), std::int16_t{0});
        return;
    }
    for (std::size_t done = 0; done < frames; done += kBlock) {
        // The last block may be short: 600 frames are mixed as 256, 256 and 88, so sum_ never
        // needs more than kBlock entries.
        const std::size_t n = std::min(kBlock, frames - done);
        MixBlock(out + done * static_cast<std::size_t>(channels), n, channels);
    }
}

}  // namespace engine
