#include "services/MusicScores.h"

#include <array>
#include <vector>

#include "engine/SoundSynth.h"

namespace {

using Synth = engine::SoundSynth;
using Wave = Synth::Wave;
using Buffer = Synth::Buffer;
using Notes = std::vector<Synth::Note>;

constexpr int kBeatsPerBar = 4;

// A chord held for a stretch of beats, its notes as MIDI numbers.
struct Chord {
    double beat;
    double beats;
    std::array<float, 4> notes;
};

Synth::Voice MakeVoice(Wave wave, float gain, Synth::Envelope envelope) {
    Synth::Voice voice;
    voice.wave = wave;
    voice.gain = gain;
    voice.envelope = envelope;
    return voice;
}

// Every note of every chord, each held `overlap` beats longer so chords blend.
Notes Voicing(const std::vector<Chord>& chords, double overlap) {
    Notes notes;
    for (const Chord& chord : chords)
        for (float note : chord.notes) notes.push_back({chord.beat, chord.beats + overlap, note});
    return notes;
}

// A broken-chord figure: the chord's notes in `order`, one every `step` beats, `shift` semitones up.
Notes Arpeggio(const std::vector<Chord>& chords, const std::vector<int>& order, double step, double length,
               float shift, float velocity) {
    Notes notes;
    for (const Chord& chord : chords)
        for (double at = 0; at < chord.beats - 1e-9; at += step) {
            const int index = order[static_cast<std::size_t>(at / step + 0.5) % order.size()];
            notes.push_back({chord.beat + at, length, chord.notes[static_cast<std::size_t>(index)] + shift, velocity});
        }
    return notes;
}

// One step of a repeated bass figure: when (in beats from the root's start), how long, how far above the root.
struct Step {
    double beat;
    double beats;
    float offset;
};

// The same figure over each root (beat, MIDI note); off-beat steps a little softer.
Notes Figure(const std::vector<std::pair<double, float>>& roots, const std::vector<Step>& steps) {
    Notes notes;
    for (auto [beat, root] : roots)
        for (const Step& step : steps) {
            const bool onBeat = step.beat == static_cast<int>(step.beat);
            notes.push_back({beat + step.beat, step.beats, root + step.offset, onBeat ? 1.0f : 0.8f});
        }
    return notes;
}

// Melody written as (beat, beats, note); each note slightly shortened so repeated notes separate.
Notes Phrase(std::initializer_list<std::array<float, 3>> written, double legato = 0.92) {
    Notes notes;
    for (const auto& n : written) notes.push_back({n[0], n[1] * legato, n[2]});
    return notes;
}

// The loops' loudest moments, in dB of full scale by SoundSynth::SetLevel: well under the
// effects (see SoundRecipes), the boss fight's a little more pressing.
constexpr float kCalmLevelDb = -23;
constexpr float kBossLevelDb = -22;

// Music is soft enough below 11 kHz to be worked at half the clip rate, which halves its cost.
constexpr int kMusicRate = engine::AudioClip::kSampleRate / 2;

// Calm travelling music: D major pentatonic over I - vi - IV - V, soft pads, a flute-like tune and a harp.
engine::AudioClip CalmLoop() {
    const Synth synth(kMusicRate);
    constexpr double kBpm = 96;
    constexpr int kBars = 8;
    const double seconds = kBars * kBeatsPerBar * Synth::BeatSeconds(kBpm);
    const std::vector<Chord> chords{
        {0, 8, {62, 66, 69, 76}},    // D add9
        {8, 8, {59, 62, 66, 69}},    // Bm7
        {16, 8, {55, 59, 62, 66}},   // Gmaj7
        {24, 4, {57, 62, 64, 69}},   // Asus4
        {28, 4, {57, 61, 64, 69}},   // A
    };

    Buffer pads = synth.Silence(seconds);
    Synth::Voice pad = MakeVoice(Wave::Triangle, 0.22f, {1.2f, 0.5f, 0.8f, 1.4f});
    pad.vibratoHz = 0.3f;
    pad.vibratoDepth = 0.002f;
    synth.AddMelody(pads, Voicing(chords, 1.0), kBpm, pad, true);
    synth.LowPass(pads, 1600, true);

    Buffer bass = synth.Silence(seconds);
    const Synth::Voice bassVoice = MakeVoice(Wave::Triangle, 0.55f, {0.02f, 0.3f, 0.7f, 0.25f});
    const std::vector<std::pair<double, float>> roots{{0, 50}, {4, 50}, {8, 47}, {12, 47},
                                                      {16, 43}, {20, 43}, {24, 45}, {28, 45}};
    synth.AddMelody(bass, Figure(roots, {{0, 2.5, 0}, {3, 0.9, 7}}), kBpm, bassVoice, true);
    synth.LowPass(bass, 900, true);

    Buffer harp = synth.Silence(seconds);
    const Synth::Voice pluck = MakeVoice(Wave::Triangle, 0.16f, {0.004f, 0, 1, 0.3f, 3});
    synth.AddMelody(harp, Arpeggio(chords, {0, 1, 2, 3, 2, 1, 2, 3}, 0.5, 1.5, 12, 1), kBpm, pluck, true);
    synth.LowPass(harp, 3500, true);

    Buffer flute = synth.Silence(seconds);
    Synth::Voice tune = MakeVoice(Wave::Sine, 0.5f, {0.07f, 0.2f, 0.85f, 0.18f});
    tune.vibratoHz = 5;
    tune.vibratoDepth = 0.004f;
    const Notes melody = Phrase({
        {0, 1.5f, 78}, {1.5f, 0.5f, 76}, {2, 1, 74}, {3, 1, 69},
        {4, 1, 71}, {5, 1, 74}, {6, 2, 76},
        {8, 1.5f, 78}, {9.5f, 0.5f, 81}, {10, 1, 83}, {11, 1, 81},
        {12, 3, 78}, {15, 1, 76},
        {16, 1.5f, 74}, {17.5f, 0.5f, 76}, {18, 1, 78}, {19, 1, 74},
        {20, 3, 71}, {23, 1, 74},
        {24, 1.5f, 76}, {25.5f, 0.5f, 78}, {26, 1, 76}, {27, 1, 74},
        {28, 2, 76}, {30, 2, 69},
    });
    synth.AddMelody(flute, melody, kBpm, tune, true);
    tune.wave = Wave::Triangle;
    tune.gain = 0.18f;
    synth.AddMelody(flute, melody, kBpm, tune, true);
    synth.Echo(flute, 0.75 * Synth::BeatSeconds(kBpm), 0.35f, 0.35f, true);

    Buffer mix = synth.Silence(seconds);
    synth.Mix(mix, pads, 0, 0.9f);
    synth.Mix(mix, bass, 0, 0.6f);
    synth.Mix(mix, harp, 0, 0.7f);
    synth.Mix(mix, flute, 0, 0.8f);
    return synth.ToClipAtLevel(MusicScores::Name(MusicTrack::Normal), std::move(mix), kCalmLevelDb, true);
}

// Boss fight: E harmonic minor at a driving tempo, saw bass ostinato, drums, trembling strings and a square lead.
engine::AudioClip BossLoop() {
    const Synth synth(kMusicRate);
    constexpr double kBpm = 144;
    constexpr int kBars = 8;
    const double beat = Synth::BeatSeconds(kBpm);
    const double seconds = kBars * kBeatsPerBar * beat;
    const std::vector<Chord> chords{
        {0, 8, {52, 55, 59, 64}},    // Em
        {8, 8, {48, 52, 55, 60}},    // C
        {16, 8, {45, 48, 52, 57}},   // Am
        {24, 8, {47, 51, 54, 59}},   // B
    };

    Buffer bass = synth.Silence(seconds);
    const Synth::Voice bassVoice = MakeVoice(Wave::Saw, 0.5f, {0.003f, 0.1f, 0.6f, 0.04f});
    const std::vector<std::pair<double, float>> roots{{0, 40}, {4, 40}, {8, 36}, {12, 36},
                                                      {16, 45}, {20, 45}, {24, 47}, {28, 47}};
    std::vector<Step> eighths;
    for (float offset : {0, 0, 12, 0, 7, 0, 12, 7}) eighths.push_back({0.5 * eighths.size(), 0.45, offset});
    synth.AddMelody(bass, Figure(roots, eighths), kBpm, bassVoice, true);
    synth.LowPass(bass, 700, true);

    Buffer drums = synth.Silence(seconds);
    Buffer hats = synth.Silence(seconds);
    Synth::Voice kick = MakeVoice(Wave::Sine, 1.0f, {0.001f, 0, 1, 0.04f, 18});
    kick.sweep = 0.3f;
    Synth::Voice snare = MakeVoice(Wave::Noise, 0.5f, {0.001f, 0, 1, 0.05f, 22});
    const Synth::Voice snareBody = MakeVoice(Wave::Triangle, 0.35f, {0.001f, 0, 1, 0.04f, 30});
    const Synth::Voice hat = MakeVoice(Wave::Noise, 0.35f, {0.001f, 0, 1, 0.02f, 90});
    for (int bar = 0; bar < kBars; ++bar) {
        const double at = bar * kBeatsPerBar * beat;
        for (double k : {0.0, 2.0, 2.5}) synth.Add(drums, at + k * beat, kick, 150, 0.2, true);
        for (double s : {1.0, 3.0}) {
            synth.Add(drums, at + s * beat, snare, 0, 0.16, true);
            synth.Add(drums, at + s * beat, snareBody, 200, 0.1, true);
        }
        for (int h = 0; h < 8; ++h) synth.Add(hats, at + (h + 0.5) * 0.5 * beat, hat, 0, 0.05, true);
    }
    synth.HighPass(hats, 7000, true);

    Buffer strings = synth.Silence(seconds);
    Synth::Voice bow = MakeVoice(Wave::Saw, 0.16f, {0.06f, 0.3f, 0.7f, 0.2f});
    bow.detuneCents = 12;
    bow.tremoloHz = 8;
    bow.tremoloDepth = 0.5f;
    std::vector<Chord> bars;
    for (const Chord& chord : chords)
        for (double b = 0; b < chord.beats; b += kBeatsPerBar)
            bars.push_back({chord.beat + b, kBeatsPerBar, chord.notes});
    synth.AddMelody(strings, Voicing(bars, 0), kBpm, bow, true);
    synth.LowPass(strings, 1400, true);

    Buffer lead = synth.Silence(seconds);
    Synth::Voice square = MakeVoice(Wave::Square, 0.22f, {0.01f, 0.1f, 0.7f, 0.06f});
    square.vibratoHz = 6;
    square.vibratoDepth = 0.005f;
    synth.AddMelody(lead, Phrase({
        {0, 1, 71}, {1, 1, 76}, {2, 1.5f, 79}, {3.5f, 0.5f, 78}, {4, 2, 76}, {6, 1, 75}, {7, 1, 76},
        {8, 1, 79}, {9, 1, 76}, {10, 1.5f, 72}, {11.5f, 0.5f, 71}, {12, 2, 72}, {14, 1, 76}, {15, 1, 79},
        {16, 1.5f, 81}, {17.5f, 0.5f, 79}, {18, 1, 78}, {19, 1, 76}, {20, 2, 72}, {22, 1, 71}, {23, 1, 72},
        {24, 1.5f, 75}, {25.5f, 0.5f, 76}, {26, 2, 78}, {28, 1, 71}, {29, 1, 75}, {30, 1, 78}, {31, 1, 81},
    }, 0.85), kBpm, square, true);
    synth.LowPass(lead, 2500, true);
    synth.Echo(lead, 0.5 * beat, 0.25f, 0.25f, true);

    Buffer mix = synth.Silence(seconds);
    synth.Mix(mix, bass, 0, 0.7f);
    synth.Mix(mix, drums, 0, 0.6f);
    synth.Mix(mix, hats, 0, 0.5f);
    synth.Mix(mix, strings, 0, 0.6f);
    synth.Mix(mix, lead, 0, 0.6f);
    return synth.ToClipAtLevel(MusicScores::Name(MusicTrack::Boss), std::move(mix), kBossLevelDb, true);
}

}  // namespace

const char* MusicScores::Name(MusicTrack track) { return track == MusicTrack::Boss ? "music_boss" : "music_normal"; }

engine::AudioClip MusicScores::Render(MusicTrack track) { return track == MusicTrack::Boss ? BossLoop() : CalmLoop(); }
