#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

// A small additive/subtractive synthesizer for the game's own sounds. It works on
// float sample buffers at its working rate: oscillator voices with an envelope,
// pitch sweep and vibrato are added into a buffer at a time offset, then buffers
// are filtered, mixed and turned into a clip at AudioClip::kSampleRate. Long
// soft material (music) can be worked at half the rate for speed. Everything is
// deterministic: noise comes from a per-voice seed, never from a clock.
class SoundSynth {
public:
    using Buffer = std::vector<float>;

    explicit SoundSynth(int rate = AudioClip::kSampleRate) : rate_(rate) {}
    int Rate() const { return rate_; }

    enum class Wave { Sine, Triangle, Square, Saw, Noise };

    // Attack / decay / sustain / release in seconds; the release ends the note, so
    // a note never stops with a click. `fall` adds an exponential fade (per second)
    // over the whole note, for plucked and struck sounds.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0.0f;
        float sustain = 1.0f;
        float release = 0.02f;
        float fall = 0.0f;

        // The level at `t` seconds into a note that lasts `length` seconds.
        float Level(double t, double length) const;
    };

    // Noise holds each random value for one cycle of the note's pitch, so the pitch
    // colours it; a pitch of 0 (or at the working rate) makes it white.
    struct Voice {
        Wave wave = Wave::Sine;
        Envelope envelope;
        float gain = 1.0f;
        // The pitch at the end of the note as a ratio of its start (1 = steady).
        float sweep = 1.0f;
        float vibratoHz = 0.0f;
        float vibratoDepth = 0.0f;   // pitch ratio swing, e.g. 0.01 = one percent
        float tremoloHz = 0.0f;
        float tremoloDepth = 0.0f;   // 0..1 share of the level that wobbles
        // A second oscillator this many cents above (and the first as many below) thickens the tone.
        float detuneCents = 0.0f;
        std::uint32_t seed = 0x9E3779B9u;   // the noise sequence
    };

    // A note of a melody, placed in beats.
    struct Note {
        double beat;
        double beats;
        float midi;
        float velocity = 1.0f;
    };

    static float Hz(float midiNote);
    static double BeatSeconds(double bpm) { return 60.0 / bpm; }
    std::size_t SamplesFor(double seconds) const;

    Buffer Silence(double seconds) const { return Buffer(SamplesFor(seconds), 0.0f); }

    // Adds one note of `voice` at `hz` into `into`, starting `at` seconds in.
    // With `wrap` the part past the end continues at the start (for loops);
    // without it the buffer grows to hold the note.
    void Add(Buffer& into, double at, const Voice& voice, float hz, double seconds, bool wrap = false) const;
    // A note on its own buffer.
    Buffer Render(const Voice& voice, float hz, double seconds) const;
    // Adds a melody played by `voice` on a tempo; each note's gain is scaled by its velocity.
    void AddMelody(Buffer& into, const std::vector<Note>& notes, double bpm, const Voice& voice,
                          bool wrap = false) const;

    // Adds `from` scaled by `gain` into `into` at `at` seconds (grows `into` as needed).
    void Mix(Buffer& into, const Buffer& from, double at = 0, float gain = 1.0f) const;
    // One-pole filters. With `wrap` the filter starts as if the buffer had just
    // played through once, so a loop has no step where it starts over.
    void LowPass(Buffer& buffer, float hz, bool wrap = false) const;
    void HighPass(Buffer& buffer, float hz, bool wrap = false) const;
    // A low-pass whose cutoff glides exponentially from `fromHz` to `toHz` (sweeps and whooshes).
    void LowPassGlide(Buffer& buffer, float fromHz, float toHz) const;
    // A feedback echo; with `wrap` the echoes of the end sound at the start (for loops).
    void Echo(Buffer& buffer, double delaySeconds, float feedback, float mix, bool wrap = false) const;
    // Soft saturation for weight and grit; `drive` above 1 pushes into it.
    static void Saturate(Buffer& buffer, float drive);
    // Scales so the loudest sample reaches `peak` (0..1 of full scale); silence stays silence.
    static void Normalise(Buffer& buffer, float peak);

    // How loud a sound meets the ear in a mix, in dB of full scale: the RMS of its loudest
    // kLevelWindow seconds. Unlike the peak, it tells a dense thud from a thin click.
    static constexpr double kLevelWindow = 0.025;
    double LoudestLevelDb(const Buffer& buffer) const;
    // Scales so LoudestLevelDb is `levelDb`; a sound too spiky for that stops with its peak at `ceiling`.
    void SetLevel(Buffer& buffer, float levelDb, float ceiling = 0.89f) const;

    // Normalises to `peak`, converts to 16-bit samples and, from a lower working rate,
    // interpolates up to the clip rate; a `loop` interpolates its end towards its start.
    AudioClip ToClip(std::string name, Buffer buffer, float peak = 0.89f, bool loop = false) const;
    // The same, set to `levelDb` by SetLevel instead of to a peak.
    AudioClip ToClipAtLevel(std::string name, Buffer buffer, float levelDb, bool loop = false) const;

private:
    // Converts without changing the level.
    AudioClip Convert(std::string name, const Buffer& buffer, bool loop) const;

    int rate_;
};

}  // namespace engine
