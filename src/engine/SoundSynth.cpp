/*
 * Builds sounds by adding enveloped oscillator notes into float buffers, then shaping those
 * buffers and turning them into 16-bit clips. Render and AddMelody both go through Add, which
 * settles where the samples land and picks a NoteRenderer loop compiled for one waveform. Notes
 * sum without a limit, so a buffer may pass full scale on the way; ToClip and ToClipAtLevel set
 * the level before Convert. Filters, echo and level methods change their buffer in place, so the
 * order they are called in shapes the result.
 */
#include "engine/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kSineSize = 4096;

// One cycle of a sine, read with linear interpolation: the voices need millions
// of samples per music loop, and a table keeps that well inside a frame budget.
const std::array<float, kSineSize + 1>& SineTable() {
    // The extra last entry closes the cycle, so SineAt can read index + 1 even at index 4095.
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table;
}

// `phase` in [0, 1).
float SineAt(double phase) {
    const auto& table = SineTable();
    const double position = phase * kSineSize;
    const int whole = static_cast<int>(position);
    const float fraction = static_cast<float>(position - whole);
    // The mask works as a remainder only while kSineSize is a power of two. Phase 0.25 gives
    // position 1024, where the sine is 1.
    const int index = whole & (kSineSize - 1);   // a phase rounded up to 1 reads as 0
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

double Wrap01(double phase) { return phase - std::floor(phase); }

// `phase + shift` folded back into [0, 1), for phases already in [0, 1) and shifts below 1.
double Shifted(double phase, double shift) {
    phase += shift;
    return phase >= 1 ? phase - 1 : phase;
}

// A small fast generator; each voice starts from its own seed so sounds never
// depend on the order they were made in.
struct NoiseSource {
    // Must not be 0: the shifts and xors would leave it at 0 and the noise would stick at -1. Run
    // swaps a seed of 0 for 1.
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// A periodic wave at `phase`; every shape starts at 0 so notes begin softly.
template <SoundSynth::Wave W>
float Periodic(double phase) {
    using Wave = SoundSynth::Wave;
    // Chosen at compile time, so the sample loop carries no test of the waveform. The shifts move
    // a zero crossing to phase 0: the triangle gives 1 - 4 * 0.25 = 0 there and peaks at phase
    // 0.25.
    if constexpr (W == Wave::Sine) return SineAt(phase);
    else if constexpr (W == Wave::Triangle) return static_cast<float>(1 - 4 * std::abs(Shifted(phase, 0.25) - 0.5));
    else if constexpr (W == Wave::Square) return phase < 0.5 ? 1.0f : -1.0f;
    else if constexpr (W == Wave::Saw) return static_cast<float>(2 * Shifted(phase, 0.5) - 1);
    else return 0.0f;
}

// One oscillator of a voice: its phase and, for noise, the held value.
struct Oscillator {
    double phase = 0;
    double ratio = 1;
    float held = 0;

    template <SoundSynth::Wave W>
    float Step(double increment, NoiseSource& noise) {
        float out = W == SoundSynth::Wave::Noise ? held : Periodic<W>(phase);
        phase += increment * ratio;
        if (phase >= 1) {
            phase -= std::floor(phase);
            // Noise holds each value for one cycle: `hz` colours it, the sample rate makes it white.
            if constexpr (W == SoundSynth::Wave::Noise) held = noise.Next();
        }
        return out;
    }
};

// Envelope, vibrato and tremolo change slowly: they are worked out once per
// block of this many samples and the level glides linearly inside a block.
constexpr std::size_t kControlBlock = 16;

// Plays one note into `into` from `index` on; the note's oscillators and
// modulation live here for the length of the note.
struct NoteRenderer {
    int rate;
    const SoundSynth::Voice& voice;
    SoundSynth::Envelope shape;   // the envelope without its fade, which is stepped by multiplication
    double seconds;
    std::size_t count;
    bool doubled;

    template <SoundSynth::Wave W>
    void Run(std::vector<float>& into, std::size_t index, bool wrap, float hz) const {
        if (doubled) Run<W, true>(into, index, wrap, hz);
        else Run<W, false>(into, index, wrap, hz);
    }

    template <SoundSynth::Wave W, bool Doubled>
    void Run(std::vector<float>& into, std::size_t index, bool wrap, float hz) const {
        const double sampleRate = rate;
        const std::size_t size = into.size();
        // Multiplying by this once a sample reaches `sweep` after `count` samples: a sweep of 0.5
        // over 1000 samples is about 0.99931 each time.
        const double sweepStep = count > 0 && voice.sweep != 1 ? std::pow(voice.sweep, 1.0 / count) : 1.0;
        const double fallStep = std::exp(-static_cast<double>(voice.envelope.fall) * kControlBlock / sampleRate);
        NoiseSource noise{voice.seed ? voice.seed : 1u};
        Oscillator first, second;
        if constexpr (Doubled) {
            // Equal ratios down and up keep the pitch centred: 10 cents give about 0.99424 and
            // 1.00579.
            first.ratio = std::pow(2.0, -voice.detuneCents / 1200.0);
            second.ratio = 1 / first.ratio;
            second.phase = 0.5;   // so the two never start in step
        }
        first.held = noise.Next();
        // White noise takes a new value every sample.
        double increment = W == SoundSynth::Wave::Noise && (hz <= 0 || hz >= sampleRate) ? 1.0 : hz / sampleRate;
        double fall = 1;
        float level = 0;
        for (std::size_t block = 0; block < count; block += kControlBlock) {
            const std::size_t n = std::min(kControlBlock, count - block);
            const double end = static_cast<double>(block + n) / sampleRate;
            fall *= fallStep;
            double target = voice.gain * shape.Level(end, seconds) * fall;
            if (voice.tremoloDepth != 0)
                target *= 1 - voice.tremoloDepth * 0.5 * (1 - SineAt(Wrap01(voice.tremoloHz * end)));
            const float slope = (static_cast<float>(target) - level) / static_cast<float>(n);
            const double wobble =
                voice.vibratoDepth != 0 ? 1 + voice.vibratoDepth * SineAt(Wrap01(voice.vibratoHz * end)) : 1.0;
            double step = increment * wobble;
            for (std::size_t i = 0; i < n; ++i) {
                float sample = first.Step<W>(step, noise);
                if constexpr (Doubled) sample = 0.5f * (sample + second.Step<W>(step, noise));
                level += slope;
                into[index] += sample * level;
                // Without `wrap`, Add has already made the buffer long enough; with it, a note
                // longer than the loop goes round again and adds onto itself.
                if (++index == size && wrap) index = 0;
                step *= sweepStep;
            }
            increment = step / wobble;   // the sweep carries on, the vibrato does not pile up
        }
    }
};

}  // namespace

// Sustain is the base, replaced during attack and decay: with attack 0.1, decay 0.2 and sustain
// 0.5, the level is 0.5 at 0.05 s and 0.75 at 0.2 s. An attack or decay of 0 skips its branch, so
// neither divides by zero.
float SoundSynth::Envelope::Level(double t, double length) const {
    if (t < 0 || t >= length) return 0.0f;
    double level = sustain;
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1 - (1 - sustain) * (t - attack) / decay;
    // A release longer than the note is cut to the note's length and fades all of it. Being a
    // factor, it fades from whatever level attack or decay had reached.
    const double releaseStart = length - std::min<double>(release, length);
    if (t > releaseStart) level *= (length - t) / (length - releaseStart);
    if (fall > 0) level *= std::exp(-fall * t);
    return static_cast<float>(level);
}

float SoundSynth::Hz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

std::size_t SoundSynth::SamplesFor(double seconds) const {
    return seconds > 0 ? static_cast<std::size_t>(std::llround(seconds * rate_)) : 0;
}

void SoundSynth::Add(Buffer& into, double at, const Voice& voice, float hz, double seconds, bool wrap) const {
    std::size_t start = SamplesFor(at);
    const std::size_t count = SamplesFor(seconds);
    // Has to come before the remainder below, which would divide by zero.
    if (wrap && into.empty()) return;
    if (wrap) start %= into.size();
    else if (into.size() < start + count) into.resize(start + count, 0.0f);

    const bool doubled = voice.detuneCents != 0 && voice.wave != Wave::Noise;
    NoteRenderer note{rate_, voice, voice.envelope, seconds, count, doubled};
    // Run applies the fade itself from `voice.envelope.fall`; leaving it here too would fade the
    // note twice.
    note.shape.fall = 0;
    switch (voice.wave) {
        case Wave::Sine: note.Run<Wave::Sine>(into, start, wrap, hz); break;
        case Wave::Triangle: note.Run<Wave::Triangle>(into, start, wrap, hz); break;
        case Wave::Square: note.Run<Wave::Square>(into, start, wrap, hz); break;
        case Wave::Saw: note.Run<Wave::Saw>(into, start, wrap, hz); break;
        case Wave::Noise: note.Run<Wave::Noise>(into, start, wrap, hz); break;
    }
}

SoundSynth::Buffer SoundSynth::Render(const Voice& voice, float hz, double seconds) const {
    Buffer buffer;
    Add(buffer, 0, voice, hz, seconds);
    return buffer;
}

// Beats become seconds through the tempo: at 120 bpm a beat is 0.5 s, so a note at beat 3 starts
// at 1.5 s. Notes may overlap, since Add only sums, and each one restarts the voice's noise from
// its seed.
void SoundSynth::AddMelody(Buffer& into, const std::vector<Note>& notes, double bpm, const Voice& voice,
                           bool wrap) const {
    const double beat = BeatSeconds(bpm);
    Voice played = voice;
    for (const Note& note : notes) {
        played.gain = voice.gain * note.velocity;
        Add(into, note.beat * beat, played, Hz(note.midi), note.beats * beat, wrap);
    }
}

void SoundSynth::Mix(Buffer& into, const Buffer& from, double at, float gain) const {
    const std::size_t start = SamplesFor(at);
    if (into.size() < start + from.size()) into.resize(start + from.size(), 0.0f);
    for (std::size_t i = 0; i < from.size(); ++i) into[start + i] += from[i] * gain;
}

// Each output moves the fraction `a` of the way from the last output to the input; at 1000 Hz and
// a rate of 48000, `a` is about 0.123. With `wrap`, `hz` must be above 0 because the settling time
// divides by it.
void SoundSynth::LowPass(Buffer& buffer, float hz, bool wrap) const {
    const auto a = static_cast<float>(1 - std::exp(-kTwoPi * hz / rate_));
    float state = 0;
    if (wrap) {
        // Ten time constants of the buffer's end settle the filter as if it had looped.
        const auto settle = static_cast<std::size_t>(10 * rate_ / (kTwoPi * hz)) + 64;
        // This pass only reads, and must run before the loop below overwrites the samples it
        // needs. A buffer shorter than the settling time is read once in full.
        for (std::size_t i = buffer.size() - std::min(settle, buffer.size()); i < buffer.size(); ++i)
            state += a * (buffer[i] - state);
    }
    for (float& x : buffer) x = state += a * (x - state);
}

void SoundSynth::HighPass(Buffer& buffer, float hz, bool wrap) const {
    Buffer low = buffer;
    LowPass(low, hz, wrap);
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] -= low[i];
}

void SoundSynth::LowPassGlide(Buffer& buffer, float fromHz, float toHz) const {
    if (buffer.empty()) return;
    // The cutoff moves by equal ratios: from 8000 to 500 Hz, four octaves, each quarter of the
    // buffer drops one. Both frequencies must be above 0.
    const double glide = std::pow(static_cast<double>(toHz) / fromHz, 1.0 / buffer.size());
    double hz = fromHz;
    float state = 0;
    for (float& x : buffer) {
        x = state += static_cast<float>(1 - std::exp(-kTwoPi * hz / rate_)) * (x - state);
        hz *= glide;
    }
}

void SoundSynth::Echo(Buffer& buffer, double delaySeconds, float feedback, float mix, bool wrap) const {
    const std::size_t n = buffer.size();
    const std::size_t delay = SamplesFor(delaySeconds);
    if (delay == 0 || delay >= n) return;
    // The wet line alone; a second pass over a loop lets the end's echoes reach its start.
    Buffer wet(n, 0.0f);
    const int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            if (i < delay && !wrap) continue;
            const std::size_t j = i >= delay ? i - delay : i + n - delay;
            // Feeding back the wet line makes echoes of echoes: with feedback 0.5 and mix 0.4, a
            // single sample of 1 returns as 0.4, 0.2 and 0.1. In a loop of 1000 samples with a
            // delay of 300, sample 100 reads sample 800.
            wet[i] = buffer[j] + feedback * wet[j];
        }
    for (std::size_t i = 0; i < n; ++i) buffer[i] += mix * wet[i];
}

void SoundSynth::Saturate(Buffer& buffer, float drive) {
    for (float& x : buffer) x = std::tanh(drive * x);
}

void SoundSynth::Normalise(Buffer& buffer, float peak) {
    float loudest = 0;
    for (float x : buffer) loudest = std::max(loudest, std::abs(x));
    if (loudest == 0) return;
    const float scale = peak / loudest;
    for (float& x : buffer) x *= scale;
}

double SoundSynth::LoudestLevelDb(const Buffer& buffer) const {
    const std::size_t window = std::max<std::size_t>(SamplesFor(kLevelWindow), 1);
    double energy = 0, loudest = 0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        energy += static_cast<double>(buffer[i]) * buffer[i];
        if (i >= window) energy -= static_cast<double>(buffer[i - window]) * buffer[i - window];
        loudest = std::max(loudest, energy);
    }
    constexpr double kSilence = 1e-12;   // -120 dB, so silence has a level too
    // The sum is divided by the full window even for shorter sounds: 10 samples of 1.0 in a window
    // of 1000 read as -20 dB.
    return 10 * std::log10(std::max(loudest / static_cast<double>(window), kSilence));
}

void SoundSynth::SetLevel(Buffer& buffer, float levelDb, float ceiling) const {
    float peak = 0;
    for (float x : buffer) peak = std::max(peak, std::abs(x));
    if (peak == 0) return;
    const double gain = std::pow(10.0, (levelDb - LoudestLevelDb(buffer)) / 20);
    // The smaller gain wins: with a peak of 0.6 and a ceiling of 0.89, it stops at about 1.48.
    const auto scale = static_cast<float>(std::min(gain, static_cast<double>(ceiling / peak)));
    for (float& x : buffer) x *= scale;
}

AudioClip SoundSynth::ToClip(std::string name, Buffer buffer, float peak, bool loop) const {
    Normalise(buffer, std::clamp(peak, 0.0f, 1.0f));
    return Convert(std::move(name), buffer, loop);
}

AudioClip SoundSynth::ToClipAtLevel(std::string name, Buffer buffer, float levelDb, bool loop) const {
    SetLevel(buffer, levelDb);
    return Convert(std::move(name), buffer, loop);
}

AudioClip SoundSynth::Convert(std::string name, const Buffer& buffer, bool loop) const {
    AudioClip clip;
    clip.name = std::move(name);
    auto sample = [](float x) {
        // Adding half a step away from zero makes the truncating cast round to nearest, and the
        // clamp in between keeps the value within 16 bits.
        return static_cast<std::int16_t>(std::clamp(x * 32767.0f + (x < 0 ? -0.5f : 0.5f), -32767.0f, 32767.0f));
    };
    // An empty buffer also leaves here, as the interpolation below needs a first and a last
    // sample.
    if (rate_ == AudioClip::kSampleRate || buffer.empty()) {
        clip.samples.resize(buffer.size());
        std::transform(buffer.begin(), buffer.end(), clip.samples.begin(), sample);
        return clip;
    }
    clip.samples.resize(static_cast<std::size_t>(
        std::llround(static_cast<double>(buffer.size()) * AudioClip::kSampleRate / rate_)));
    // Source samples per clip sample: at half the clip rate it is 0.5, so clip sample 3 reads
    // halfway between source samples 1 and 2.
    const double step = static_cast<double>(rate_) / AudioClip::kSampleRate;
    const float after = loop ? buffer.front() : 0.0f;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double position = static_cast<double>(i) * step;
        const auto index = std::min(static_cast<std::size_t>(position), buffer.size() - 1);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        const float next = index + 1 < buffer.size() ? buffer[index + 1] : after;
        clip.samples[i] = sample(buffer[index] + (next - buffer[index]) * fraction);
    }
    return clip;
}

}  // namespace engine
