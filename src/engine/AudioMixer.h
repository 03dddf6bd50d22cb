#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

// Sums the game's sound into an output stream: one looping music voice and up
// to kOneShotVoices overlapping one-shots over it, scaled down by kHeadroom and
// passed through a soft limiter, so however many sounds pile up the output
// never reaches full scale. It owns the clips it was given and a fixed set of
// voices; mixing allocates nothing, so it can run in an audio callback. It is
// not locked: a caller mixing on another thread locks around every other call.
class AudioMixer {
public:
    using Handle = int;

    static constexpr int kOneShotVoices = 15;
    // The whole mix's gain: room for a hit over the music and a click without reaching full scale.
    static constexpr float kHeadroom = 0.7f;
    // The limiter passes everything below the knee untouched and bends what lies above it
    // smoothly towards the ceiling, which it never reaches (shares of full scale).
    static constexpr float kKnee = 0.7f;
    static constexpr float kCeiling = 0.97f;

    // What the mix has done since the mixer was made, for checking a mix.
    struct Meter {
        std::uint64_t frames = 0;
        std::uint64_t limited = 0;   // samples the limiter had to bend
        float loudestSum = 0;        // the largest sum met, after headroom and before the limiter
    };

    // Takes a clip; the handle stays valid for the mixer's lifetime.
    Handle Load(AudioClip clip);
    const std::vector<AudioClip>& Clips() const { return clips_; }

    // Starts a one-shot; dropped while paused, when every voice is busy, or when the same clip
    // was already started since the last mix.
    void PlayOnce(Handle clip);
    // Loops a clip as the music from its start; false (and the music goes on) for no clip or an empty one.
    bool PlayMusic(Handle clip);
    void StopMusic() { music_ = {}; }
    // While paused the output is silence and every voice holds its place.
    void Pause(bool paused) { paused_ = paused; }

    // Fills `frames` frames of `channels` interleaved samples, each frame the same mono mix.
    void Mix(std::int16_t* out, std::size_t frames, int channels);
    const Meter& Metering() const { return meter_; }

    // The limiter's curve on one sample of the summed mix (after headroom).
    static float Limit(float x);

private:
    struct Voice {
        Handle clip = -1;
        std::size_t position = 0;
        bool Active() const { return clip >= 0; }
    };

    static constexpr std::size_t kBlock = 256;

    bool Valid(Handle clip) const { return clip >= 0 && clip < static_cast<Handle>(clips_.size()); }
    // Adds up to `frames` samples of `voice` into the block; a looping voice wraps, another ends.
    void AddVoice(Voice& voice, std::size_t frames, bool loop);
    void MixBlock(std::int16_t* out, std::size_t frames, int channels);

    std::vector<AudioClip> clips_;
    Voice music_;
    std::array<Voice, kOneShotVoices> voices_{};
    bool paused_ = false;
    std::array<float, kBlock> sum_{};
    Meter meter_;
};

}  // namespace engine
