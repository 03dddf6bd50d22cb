/*
 * These tests check a software synthesiser by measuring the sample buffers it returns instead of
 * comparing them with stored sound. Small helpers count rising zero crossings to find pitch, and
 * take peak and RMS to find loudness. Most tests render a plain steady voice, pass it through one
 * operation such as a filter, echo or mix, and compare the measurement with a value worked out by
 * hand. Several operations are tried both on a plain buffer and on a wrapped one, whose end runs
 * on into its start. The last tests cover conversion into audio clips.
 */
#include "engine/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::SoundSynth;
using Buffer = SoundSynth::Buffer;
using Wave = SoundSynth::Wave;

// An integer, so sample positions are written multiply first, as in kRate * 85 / 100; dividing
// first would give 0.
constexpr int kRate = engine::AudioClip::kSampleRate;

// Sign changes from negative to positive between two sample positions: one per cycle of a tone.
int RisingCrossings(const Buffer& b, std::size_t from, std::size_t to) {
    // Zero counts as the positive side, so -0.2, 0, 0.3 is one crossing. A tone that starts at
    // zero has no crossing for its first rise, one reason the tests allow a small tolerance. The
    // end position is exclusive and must not pass the buffer's size.
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (b[i - 1] < 0 && b[i] >= 0) ++count;
    return count;
}

// The end is clamped to the buffer, so the default means "to the last sample". An empty range
// gives 0.
float Peak(const Buffer& b, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, b.size()); ++i) peak = std::max(peak, std::abs(b[i]));
    return peak;
}

// Sums in double so that many small squares are not lost to rounding. The buffer must not be
// empty, as the sum is divided by its size.
double Rms(const Buffer& b) {
    double sum = 0;
    for (float x : b) sum += static_cast<double>(x) * x;
    return std::sqrt(sum / b.size());
}

SoundSynth::Voice Steady(Wave wave) {
    SoundSynth::Voice voice;
    voice.wave = wave;
    // Attack 10 ms, no decay, full sustain, release 10 ms, no exponential fade. The short ramps
    // avoid clicks while leaving the level flat for nearly the whole note, so peak and RMS reflect
    // the wave itself.
    voice.envelope = {0.01f, 0, 1, 0.01f, 0};
    return voice;
}

struct WaveCase {
    const char* name;
    Wave wave;
};

// GoogleTest finds this by argument lookup and shows the name when a case fails, instead of the
// struct's raw bytes.
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }

class SoundSynthWaveTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(SoundSynthWaveTest, PlaysAtItsPitchAndStartsAndEndsSilent) {
    const SoundSynth synth;
    const Buffer tone = synth.Render(Steady(GetParam().wave), 441, 1.0);
    ASSERT_EQ(tone.size(), static_cast<std::size_t>(kRate));
    EXPECT_NEAR(RisingCrossings(tone, 0, tone.size()), 441, 2);
    // No click at either end: the envelope opens from and closes to silence.
    EXPECT_LT(std::abs(tone.front()), 0.01f);
    EXPECT_LT(std::abs(tone.back()), 0.01f);
    EXPECT_GT(Peak(tone), 0.9f);
    EXPECT_LE(Peak(tone), 1.0f + 1e-5f);
}

// Noise is left out because it has no pitch to count; it has its own test below.
INSTANTIATE_TEST_SUITE_P(Waves, SoundSynthWaveTest,
                         ::testing::Values(WaveCase{"Sine", Wave::Sine}, WaveCase{"Triangle", Wave::Triangle},
                                           WaveCase{"Square", Wave::Square}, WaveCase{"Saw", Wave::Saw}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second argument is the note's full length, release included. Here the release fills 0.8 s to
// 1.0 s, so at 0.9 s half of the 0.5 sustain is left, 0.25. Times before the note give silence.
TEST(SoundSynthTest, EnvelopeRisesHoldsAndReleases) {
    const SoundSynth::Envelope adsr{0.1f, 0.1f, 0.5f, 0.2f, 0};
    EXPECT_FLOAT_EQ(adsr.Level(0.05, 1.0), 0.5f);   // half way up the attack
    EXPECT_FLOAT_EQ(adsr.Level(0.15, 1.0), 0.75f);  // half way down to the sustain
    EXPECT_FLOAT_EQ(adsr.Level(0.5, 1.0), 0.5f);
    EXPECT_FLOAT_EQ(adsr.Level(0.9, 1.0), 0.25f);   // half way through the release
    EXPECT_FLOAT_EQ(adsr.Level(1.0, 1.0), 0.0f);
    EXPECT_FLOAT_EQ(adsr.Level(-0.1, 1.0), 0.0f);

    // The last field is a fade rate per second: exp(-10 * 0.1) = exp(-1). Zero attack and release
    // times must simply mean no ramp.
    const SoundSynth::Envelope struck{0.0f, 0, 1, 0.0f, 10};
    EXPECT_NEAR(struck.Level(0.1, 1.0), std::exp(-1.0f), 1e-4);
}

TEST(SoundSynthTest, PitchSweepEndsAtItsRatio) {
    const SoundSynth synth;
    SoundSynth::Voice voice = Steady(Wave::Sine);
    // The ratio of the final pitch to the first, reached over the note's length: 4 over 2 s is one
    // doubling a second.
    voice.sweep = 4.0f;
    const Buffer tone = synth.Render(voice, 200, 2.0);
    const std::size_t tenth = kRate / 10;
    const int early = RisingCrossings(tone, tenth, 2 * tenth);
    const int late = RisingCrossings(tone, tone.size() - 2 * tenth, tone.size() - tenth);
    // 200 Hz rising to 800 Hz as 200 * 2^t: the windows 0.1-0.2 s and 1.8-1.9 s hold 22 and 72 cycles.
    EXPECT_NEAR(early, 22, 2);
    EXPECT_NEAR(late, 72, 2);
}

TEST(SoundSynthTest, VibratoWobblesAroundThePitchWithoutDrifting) {
    const SoundSynth synth;
    SoundSynth::Voice voice = Steady(Wave::Sine);
    voice.vibratoHz = 5;
    voice.vibratoDepth = 0.05f;
    const Buffer tone = synth.Render(voice, 441, 4.0);
    // Four seconds hold 20 whole wobbles at 5 Hz, so the rises and falls in pitch cancel and the
    // count is that of a plain 441 Hz tone.
    EXPECT_NEAR(RisingCrossings(tone, 0, tone.size()), 4 * 441, 8);
}

TEST(SoundSynthTest, NoteAddedAtTheEndOfALoopWrapsToItsStart) {
    const SoundSynth synth;
    Buffer loop = synth.Silence(1.0);
    // The note runs from 0.9 s to 1.2 s in a 1 s loop, so its last 0.2 s land at the start and the
    // buffer keeps its size.
    synth.Add(loop, 0.9, Steady(Wave::Sine), 440, 0.3, true);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(kRate));
    EXPECT_GT(Peak(loop, 0, kRate / 10), 0.5f);               // the tail, now at the start
    EXPECT_EQ(Peak(loop, kRate / 4, kRate * 85 / 100), 0.0f);  // nothing between
    EXPECT_GT(Peak(loop, kRate * 95 / 100), 0.5f);

    Buffer grown = synth.Silence(1.0);
    // Without wrapping, the same note lengthens the buffer to 0.9 + 0.3 = 1.2 s and leaves the
    // start untouched.
    synth.Add(grown, 0.9, Steady(Wave::Sine), 440, 0.3);
    EXPECT_EQ(grown.size(), static_cast<std::size_t>(kRate * 12 / 10));
    EXPECT_EQ(Peak(grown, 0, kRate / 2), 0.0f);
}

TEST(SoundSynthTest, MelodyPlacesNotesOnTheBeat) {
    const SoundSynth synth;
    Buffer tune;
    // A note gives its beat, its length in beats and its pitch number. The buffer starts empty and
    // grows to fit.
    synth.AddMelody(tune, {{2, 1, 69}, {4, 0.5, 81}}, 120, Steady(Wave::Sine));
    // At 120 bpm beat 2 is 1.0 s and beat 4 is 2.0 s; the last note lasts a quarter second.
    EXPECT_EQ(tune.size(), static_cast<std::size_t>(kRate * 225 / 100));
    EXPECT_EQ(Peak(tune, 0, kRate - 1), 0.0f);
    // Both windows expect 220 cycles: 440 Hz for half a second, then 880 Hz for a quarter. Twelve
    // pitch numbers up doubles the frequency.
    EXPECT_NEAR(RisingCrossings(tune, kRate, kRate * 3 / 2), 220, 2);
    EXPECT_NEAR(RisingCrossings(tune, 2 * kRate, kRate * 225 / 100), 220, 2);
    EXPECT_FLOAT_EQ(SoundSynth::Hz(69), 440.0f);
    EXPECT_NEAR(SoundSynth::Hz(81), 880.0f, 1e-3);
}

TEST(SoundSynthTest, FiltersSeparateLowFromHigh) {
    const SoundSynth synth;
    const Buffer low = synth.Render(Steady(Wave::Sine), 200, 0.5);
    const Buffer high = synth.Render(Steady(Wave::Sine), 8000, 0.5);
    // The filters work in place, so they get copies and the untouched tones remain as the
    // reference for loudness.
    Buffer lowThroughLowPass = low, highThroughLowPass = high, lowThroughHighPass = low, highThroughHighPass = high;
    synth.LowPass(lowThroughLowPass, 1000);
    synth.LowPass(highThroughLowPass, 1000);
    synth.HighPass(lowThroughHighPass, 1000);
    synth.HighPass(highThroughHighPass, 1000);
    EXPECT_GT(Rms(lowThroughLowPass), 0.9 * Rms(low));
    EXPECT_LT(Rms(highThroughLowPass), 0.2 * Rms(high));
    EXPECT_LT(Rms(lowThroughHighPass), 0.3 * Rms(low));
    EXPECT_GT(Rms(highThroughHighPass), 0.9 * Rms(high));
}

TEST(SoundSynthTest, WrappedLowPassHasNoStepWhereTheLoopStartsOver) {
    const SoundSynth synth;
    // Exactly 100 cycles of a square wave: played in a loop it never jumps.
    Buffer loop(44000);
    // Half a cycle is 220 samples, so 440 make a cycle and 44000 make 100.
    for (std::size_t i = 0; i < loop.size(); ++i) loop[i] = (i / 220) % 2 == 0 ? 1.0f : -1.0f;
    // Returns the step from the last sample back to the first, then the largest step between
    // neighbours inside the buffer.
    auto seamAndLargestStep = [](const Buffer& b) {
        float largest = 0;
        for (std::size_t i = 1; i < b.size(); ++i) largest = std::max(largest, std::abs(b[i] - b[i - 1]));
        return std::pair{std::abs(b.front() - b.back()), largest};
    };
    Buffer wrapped = loop, plain = loop;
    synth.LowPass(wrapped, 300, true);
    synth.LowPass(plain, 300);
    const auto [seam, largest] = seamAndLargestStep(wrapped);
    // The wave itself flips from -1 to 1 at the seam, as it does inside the loop. The seam
    // therefore need not be zero, just no larger than the steps elsewhere.
    EXPECT_LE(seam, largest);
    const auto [plainSeam, plainLargest] = seamAndLargestStep(plain);
    EXPECT_GT(plainSeam, 5 * plainLargest);   // a filter starting cold would click at every repeat
}

TEST(SoundSynthTest, NoiseFollowsItsSeed) {
    const SoundSynth synth;
    SoundSynth::Voice hiss = Steady(Wave::Noise);
    const Buffer first = synth.Render(hiss, 0, 0.2);
    // Rendering again with the same seed must match sample for sample, so no generator state may
    // carry over from one render to the next.
    EXPECT_EQ(first, synth.Render(hiss, 0, 0.2));
    hiss.seed = 12345;
    EXPECT_NE(first, synth.Render(hiss, 0, 0.2));
    double mean = 0;
    for (float x : first) mean += x;
    EXPECT_NEAR(mean / first.size(), 0.0, 0.02);
    // Rules out a near-silent result, which would also pass the mean check. Noise spread evenly
    // over -1 to 1 has an RMS of about 0.58.
    EXPECT_GT(Rms(first), 0.4);
}

TEST(SoundSynthTest, EchoRepeatsAfterItsDelayAndLoopsRoundInAWrappedBuffer) {
    const SoundSynth synth;
    Buffer impulse = synth.Silence(1.0);
    impulse[kRate / 10] = 1.0f;
    Buffer echoed = impulse;
    // Delay in seconds, then the factor between successive echoes, then the level of the first.
    // The impulse at 0.1 s returns at 0.35 s as 0.8 and at 0.6 s as 0.8 * 0.5 = 0.4.
    synth.Echo(echoed, 0.25, 0.5f, 0.8f);
    EXPECT_FLOAT_EQ(echoed[kRate / 10], 1.0f);
    EXPECT_FLOAT_EQ(echoed[kRate / 10 + kRate / 4], 0.8f);
    EXPECT_FLOAT_EQ(echoed[kRate / 10 + kRate / 2], 0.4f);

    Buffer late = synth.Silence(1.0);
    late[kRate * 9 / 10] = 1.0f;
    synth.Echo(late, 0.25, 0.5f, 0.8f, true);
    // 0.9 s + 0.25 s, round to the start; in a loop the echoes of earlier rounds (every fourth
    // repeat lands here again) add up to 0.8 / (1 - 0.5^4).
    EXPECT_NEAR(late[kRate * 15 / 100], 0.8 / (1 - 0.0625), 0.01);
    EXPECT_NEAR(late[kRate * 40 / 100], 0.4 / (1 - 0.0625), 0.01);
}

TEST(SoundSynthTest, ClipIsNormalisedToItsPeak) {
    const SoundSynth synth;
    Buffer loud = synth.Render(Steady(Wave::Sine), 300, 0.2);
    // Takes the samples far past full scale; the clip must still peak at the requested 0.5, about
    // 16384 in 16-bit samples.
    for (float& x : loud) x *= 7;
    const engine::AudioClip clip = synth.ToClip("tone", loud, 0.5f);
    EXPECT_EQ(clip.name, "tone");
    ASSERT_EQ(clip.samples.size(), loud.size());
    const auto [lo, hi] = std::minmax_element(clip.samples.begin(), clip.samples.end());
    // Negating a 16-bit sample promotes it to int, so even -32768 has a valid positive
    // counterpart.
    EXPECT_NEAR(std::max<int>(-*lo, *hi), 16384, 2);

    const engine::AudioClip silent = synth.ToClip("quiet", synth.Silence(0.1));
    EXPECT_TRUE(std::all_of(silent.samples.begin(), silent.samples.end(), [](auto s) { return s == 0; }));
}

TEST(SoundSynthTest, LevelIsTheLoudestShortStretchNotTheLongAverage) {
    const SoundSynth synth;
    // A sine's RMS lies 3 dB under its peak.
    const Buffer tone = synth.Render(Steady(Wave::Sine), 440, 0.5);
    EXPECT_NEAR(synth.LoudestLevelDb(tone), 20 * std::log10(Peak(tone) / std::sqrt(2.0)), 0.1);
    // A short burst in a long silence keeps its level: the ear meets it as loud as the burst.
    Buffer sparse = synth.Silence(2.0);
    synth.Mix(sparse, tone, 1.0, 1.0f);
    EXPECT_NEAR(synth.LoudestLevelDb(sparse), synth.LoudestLevelDb(tone), 0.1);
    // The burst fills a quarter of the 2 s, so the RMS of the whole is about 6 dB lower; a plain
    // average would fail the check above.
    EXPECT_LT(20 * std::log10(Rms(sparse)), synth.LoudestLevelDb(tone) - 5);
    EXPECT_LT(synth.LoudestLevelDb(synth.Silence(0.1)), -100);
}

TEST(SoundSynthTest, ClipAtALevelMeetsItUnlessItsPeakWouldPassTheCeiling) {
    const SoundSynth synth;
    const Buffer tone = synth.Render(Steady(Wave::Sine), 300, 0.2);
    const engine::AudioClip clip = synth.ToClipAtLevel("tone", tone, -20);
    Buffer back(clip.samples.begin(), clip.samples.end());
    // Brings the 16-bit samples back to the -1 to 1 range that the level measurement works in.
    for (float& x : back) x /= 32767;
    EXPECT_NEAR(synth.LoudestLevelDb(back), -20, 0.05);

    // A lone click asked to be loud stops at the ceiling instead of going over full scale.
    Buffer spike = synth.Silence(0.1);
    spike[100] = 0.01f;
    synth.SetLevel(spike, -3);
    // A single sample among thousands has very little average energy. Reaching -3 dB would need a
    // peak far above 1, so the gain stops at 0.89 and the level stays well below what was asked.
    EXPECT_NEAR(Peak(spike), 0.89f, 1e-6);
    EXPECT_LT(synth.LoudestLevelDb(spike), -20);

    Buffer silence = synth.Silence(0.1);
    synth.SetLevel(silence, -10);
    EXPECT_EQ(Peak(silence), 0.0f);
}

TEST(SoundSynthTest, HalfRateWorkBecomesAFullRateClip) {
    const SoundSynth half(kRate / 2);
    const Buffer tone = half.Render(Steady(Wave::Sine), 441, 1.0);
    ASSERT_EQ(tone.size(), static_cast<std::size_t>(kRate / 2));
    // The clip has twice the samples of the half-rate buffer. Length and pitch must stay the same:
    // 1 s with 441 cycles, not half a second an octave higher.
    const engine::AudioClip clip = half.ToClip("tone", tone, 0.9f, true);
    ASSERT_EQ(clip.samples.size(), static_cast<std::size_t>(kRate));
    int crossings = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
        if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++crossings;
    EXPECT_NEAR(crossings, 441, 2);
    EXPECT_NEAR(clip.Seconds(), 1.0, 1e-9);
}

}  // namespace
