#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioMixer.h"

namespace {

using engine::AudioMixer;

constexpr float kFullScale = 32767.0f;

// A clip of `count` samples all at `level` (a share of full scale).
engine::AudioClip Flat(float level, std::size_t count) {
    return {"flat", std::vector<std::int16_t>(count, static_cast<std::int16_t>(std::lround(level * kFullScale)))};
}

// The next `frames` of mono output.
std::vector<std::int16_t> Pull(AudioMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames, 1234);
    mixer.Mix(out.data(), frames, 1);
    return out;
}

float Share(std::int16_t sample) { return static_cast<float>(sample) / kFullScale; }

TEST(AudioMixerTest, QuietSoundsPassScaledOnlyByTheHeadroomAndEndWithTheirClip) {
    AudioMixer mixer;
    const auto shot = mixer.Load(Flat(0.2f, 300));
    const auto music = mixer.Load(Flat(0.1f, 100));
    EXPECT_TRUE(mixer.PlayMusic(music));
    mixer.PlayOnce(shot);
    // Longer than one block, so the one-shot ends inside a later block and the music wraps many times.
    const std::vector<std::int16_t> out = Pull(mixer, 1000);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float expected = ((i < 300 ? 0.2f : 0.0f) + 0.1f) * AudioMixer::kHeadroom;
        ASSERT_NEAR(Share(out[i]), expected, 2e-4) << "sample " << i;
    }
    mixer.StopMusic();
    const std::vector<std::int16_t> after = Pull(mixer, 10);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_EQ(mixer.Metering().frames, 1010u);
    EXPECT_EQ(mixer.Metering().limited, 0u);
    EXPECT_NEAR(mixer.Metering().loudestSum, 0.3f * AudioMixer::kHeadroom, 2e-4);
}

TEST(AudioMixerTest, APileUpOfLoudSoundsIsLimitedBelowFullScale) {
    AudioMixer mixer;
    std::vector<AudioMixer::Handle> clips;
    for (int i = 0; i < AudioMixer::kOneShotVoices; ++i) clips.push_back(mixer.Load(Flat(i % 2 ? 1.0f : -1.0f, 400)));
    const auto music = mixer.Load(Flat(1.0f, 50));
    mixer.PlayMusic(music);
    // All the positive ones: the sum is many times full scale.
    for (std::size_t i = 1; i < clips.size(); i += 2) mixer.PlayOnce(clips[i]);
    const std::vector<std::int16_t> out = Pull(mixer, 400);
    for (std::int16_t s : out) {
        ASSERT_LT(Share(s), AudioMixer::kCeiling + 1e-4f);
        ASSERT_GT(Share(s), AudioMixer::kKnee);
    }
    EXPECT_EQ(mixer.Metering().limited, 400u);
    EXPECT_GT(mixer.Metering().loudestSum, 5.0f);
}

TEST(AudioMixerTest, LimiterBendsSmoothlyAndNeverReachesItsCeiling) {
    EXPECT_EQ(AudioMixer::Limit(0.5f), 0.5f);
    EXPECT_EQ(AudioMixer::Limit(-AudioMixer::kKnee), -AudioMixer::kKnee);
    float before = 0;
    for (float x = 0.01f; x < 20; x *= 1.05f) {
        const float y = AudioMixer::Limit(x);
        ASSERT_GE(y, before) << x;                       // louder stays louder
        ASSERT_LE(y, std::min(x, AudioMixer::kCeiling)) << x;   // never amplifies, never past the ceiling
        ASSERT_EQ(AudioMixer::Limit(-x), -y) << x;
        before = y;
    }
    // Just past the knee the curve still rises at nearly the rate of its input: no corner.
    const float step = 1e-3f;
    EXPECT_NEAR((AudioMixer::Limit(AudioMixer::kKnee + step) - AudioMixer::kKnee) / step, 1.0f, 0.01f);
}

TEST(AudioMixerTest, OneShotsShareAFixedSetOfVoicesBesideTheMusic) {
    AudioMixer mixer;
    const float level = 0.01f;
    std::vector<AudioMixer::Handle> clips;
    for (int i = 0; i < AudioMixer::kOneShotVoices + 5; ++i) clips.push_back(mixer.Load(Flat(level, 100)));
    // The same clip twice before a mix would only double it, in step: it sounds once.
    mixer.PlayOnce(clips[0]);
    mixer.PlayOnce(clips[0]);
    EXPECT_NEAR(Share(Pull(mixer, 1)[0]), level * AudioMixer::kHeadroom, 1e-4);
    // Once it plays, a fresh start of the same clip overlaps it.
    mixer.PlayOnce(clips[0]);
    EXPECT_NEAR(Share(Pull(mixer, 1)[0]), 2 * level * AudioMixer::kHeadroom, 1e-4);
    Pull(mixer, 200);   // both end

    // More one-shots than voices: the extra ones are dropped, the music keeps its own voice.
    const auto music = mixer.Load(Flat(level, 100));
    mixer.PlayMusic(music);
    for (const auto clip : clips) mixer.PlayOnce(clip);
    EXPECT_NEAR(Share(Pull(mixer, 1)[0]), (AudioMixer::kOneShotVoices + 1) * level * AudioMixer::kHeadroom, 1e-4);

    // Nothing for what is no clip, or an empty one; the music goes on.
    const auto empty = mixer.Load({"empty", {}});
    EXPECT_FALSE(mixer.PlayMusic(empty));
    EXPECT_FALSE(mixer.PlayMusic(99));
    mixer.PlayOnce(-1);
    mixer.PlayOnce(empty);
    Pull(mixer, 200);
    EXPECT_NEAR(Share(Pull(mixer, 1)[0]), level * AudioMixer::kHeadroom, 1e-4);
}

TEST(AudioMixerTest, PauseIsSilenceThatHoldsEveryVoiceInPlace) {
    AudioMixer mixer;
    std::vector<std::int16_t> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(100 * (i + 1));
    const auto clip = mixer.Load({"ramp", ramp});
    mixer.PlayOnce(clip);
    const std::int16_t tenth = Pull(mixer, 10)[9];
    mixer.Pause(true);
    mixer.PlayOnce(clip);   // in the background nothing starts
    const std::vector<std::int16_t> paused = Pull(mixer, 50);
    EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](std::int16_t s) { return s == 0; }));
    mixer.Pause(false);
    const std::int16_t next = Pull(mixer, 1)[0];
    EXPECT_NEAR(Share(next), 1100 / kFullScale * AudioMixer::kHeadroom, 1e-4) << "goes on from the 11th sample";
    EXPECT_GT(next, tenth);
    EXPECT_EQ(mixer.Metering().frames, 11u);
}

TEST(AudioMixerTest, EveryChannelOfAFrameCarriesTheSameMix) {
    AudioMixer mixer;
    mixer.PlayOnce(mixer.Load(Flat(0.3f, 600)));
    std::vector<std::int16_t> stereo(2 * 600);
    mixer.Mix(stereo.data(), 600, 2);
    for (std::size_t i = 0; i < 600; ++i) {
        ASSERT_EQ(stereo[2 * i], stereo[2 * i + 1]) << i;
        ASSERT_NEAR(Share(stereo[2 * i]), 0.3f * AudioMixer::kHeadroom, 2e-4) << i;
    }
}

}  // namespace
