#include "services/SoundRecipes.h"

#include <array>

#include "engine/SoundSynth.h"

namespace {

using Synth = engine::SoundSynth;
using Wave = Synth::Wave;
using Buffer = Synth::Buffer;

Synth::Voice MakeVoice(Wave wave, float gain, Synth::Envelope envelope, float sweep = 1.0f) {
    Synth::Voice voice;
    voice.wave = wave;
    voice.gain = gain;
    voice.envelope = envelope;
    voice.sweep = sweep;
    return voice;
}

// A soft pop: a quick upward blip with a faint overtone.
Buffer Bubble(const Synth& synth) {
    Buffer out = synth.Render(MakeVoice(Wave::Sine, 1.0f, {0.002f, 0, 1, 0.04f, 22}, 2.6f), 520, 0.11);
    synth.Add(out, 0.01, MakeVoice(Wave::Sine, 0.25f, {0.002f, 0, 1, 0.03f, 40}, 1.5f), 1560, 0.06);
    synth.LowPass(out, 4000);
    return out;
}

// A short click: a noise tick and a brief high square.
Buffer ButtonClick(const Synth& synth) {
    Buffer out = synth.Render(MakeVoice(Wave::Noise, 0.6f, {0.0005f, 0, 1, 0.01f, 160}), 0, 0.035);
    synth.Add(out, 0, MakeVoice(Wave::Square, 0.3f, {0.0005f, 0, 1, 0.008f, 220}), 1800, 0.02);
    synth.HighPass(out, 500);
    synth.LowPass(out, 6000);
    return out;
}

// Magic opening: partials gliding up an octave with a flutter, bright sparkles over them.
Buffer MagicOpening(const Synth& synth) {
    constexpr double kLength = 1.1;
    Buffer out = synth.Silence(kLength);
    Synth::Voice partial = MakeVoice(Wave::Sine, 0.3f, {0.45f, 0, 1, 0.4f}, 2.0f);
    partial.tremoloHz = 9;
    partial.tremoloDepth = 0.5f;
    for (float hz : {392.0f, 587.0f, 784.0f, 1175.0f}) synth.Add(out, 0, partial, hz, kLength);

    Buffer sparkle = synth.Render(MakeVoice(Wave::Noise, 0.18f, {0.6f, 0, 1, 0.4f}), 0, kLength);
    synth.HighPass(sparkle, 5000);
    synth.Mix(out, sparkle);

    const Synth::Voice chime = MakeVoice(Wave::Sine, 0.22f, {0.003f, 0, 1, 0.1f, 9});
    const std::array<float, 8> rising{79, 81, 84, 86, 88, 91, 93, 96};
    for (std::size_t i = 0; i < rising.size(); ++i) synth.Add(out, 0.1 + 0.085 * i, chime, Synth::Hz(rising[i]), 0.35);
    return out;
}

// Magic in progress: two wavering voices circling each other over a breathing noise swirl.
Buffer MagicInProgress(const Synth& synth) {
    constexpr double kLength = 1.4;
    Buffer out = synth.Silence(kLength);
    Synth::Voice swirl = MakeVoice(Wave::Triangle, 0.45f, {0.3f, 0, 1, 0.5f});
    swirl.tremoloHz = 3;
    swirl.tremoloDepth = 0.6f;
    swirl.vibratoHz = 5;
    swirl.vibratoDepth = 0.06f;
    synth.Add(out, 0, swirl, 440, kLength);
    swirl.vibratoHz = 7;
    swirl.vibratoDepth = 0.05f;
    swirl.sweep = 0.8f;
    synth.Add(out, 0, swirl, 660, kLength);

    Synth::Voice wind = MakeVoice(Wave::Noise, 0.5f, {0.3f, 0, 1, 0.5f});
    wind.tremoloHz = 4;
    wind.tremoloDepth = 0.8f;
    Buffer air = synth.Render(wind, 0, kLength);
    synth.LowPassGlide(air, 400, 3000);
    synth.Mix(out, air);
    return out;
}

// New magic: a rising major arpeggio that lands on a bright held chord.
Buffer NewMagic(const Synth& synth) {
    Buffer out = synth.Silence(1.3);
    Synth::Voice brass = MakeVoice(Wave::Square, 0.3f, {0.005f, 0.08f, 0.6f, 0.12f, 4});
    brass.detuneCents = 8;
    const Synth::Voice bell = MakeVoice(Wave::Triangle, 0.25f, {0.003f, 0, 1, 0.15f, 5});
    const std::array<float, 4> arpeggio{72, 76, 79, 84};
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        synth.Add(out, 0.09 * i, brass, Synth::Hz(arpeggio[i]), 0.45);
        synth.Add(out, 0.09 * i, bell, Synth::Hz(arpeggio[i] + 12), 0.45);
    }
    brass.vibratoHz = 6;
    brass.vibratoDepth = 0.008f;
    brass.envelope = {0.02f, 0.1f, 0.7f, 0.35f, 1.5f};
    for (float note : {84.0f, 88.0f, 91.0f}) synth.Add(out, 0.4, brass, Synth::Hz(note), 0.85);
    synth.LowPass(out, 7000);

    Buffer glitter = synth.Render(MakeVoice(Wave::Noise, 0.1f, {0.05f, 0, 1, 0.5f, 2}), 0, 0.9);
    synth.HighPass(glitter, 6000);
    synth.Mix(out, glitter, 0.4);
    return out;
}

// Old magic: two soft falling notes, muffled.
Buffer OldMagic(const Synth& synth) {
    Buffer out;
    const Synth::Voice soft = MakeVoice(Wave::Triangle, 0.6f, {0.01f, 0, 1, 0.1f, 5});
    synth.Add(out, 0, soft, Synth::Hz(67), 0.25);
    synth.Add(out, 0.2, soft, Synth::Hz(62), 0.38);
    synth.LowPass(out, 1200);
    return out;
}

// Player attack: an airy whoosh rising into a crisp hit.
Buffer PlayerAttack(const Synth& synth) {
    Buffer out = synth.Render(MakeVoice(Wave::Noise, 0.5f, {0.12f, 0, 1, 0.1f}), 0, 0.22);
    synth.LowPassGlide(out, 600, 4000);
    synth.HighPass(out, 300);

    Buffer hit = synth.Render(MakeVoice(Wave::Sine, 0.9f, {0.001f, 0, 1, 0.05f, 20}, 0.35f), 220, 0.16);
    Buffer crack = synth.Render(MakeVoice(Wave::Noise, 0.5f, {0.001f, 0, 1, 0.02f, 60}), 0, 0.07);
    synth.LowPass(crack, 3000);
    synth.Mix(hit, crack);
    synth.Mix(out, hit, 0.18);
    return out;
}

// Enemy attack: a deep, driven thud.
Buffer EnemyAttack(const Synth& synth) {
    Buffer out = synth.Render(MakeVoice(Wave::Sine, 1.0f, {0.002f, 0, 1, 0.1f, 8}, 0.33f), 120, 0.48);
    Synth::Voice growl = MakeVoice(Wave::Square, 0.3f, {0.002f, 0, 1, 0.1f, 12}, 0.5f);
    Buffer body = synth.Render(growl, 60, 0.4);
    Buffer dust = synth.Render(MakeVoice(Wave::Noise, 0.6f, {0.001f, 0, 1, 0.05f, 25}), 0, 0.14);
    synth.Mix(body, dust);
    synth.LowPass(body, 700);
    synth.Mix(out, body);
    Synth::Saturate(out, 2.0f);
    return out;
}

struct Recipe {
    const char* name;
    Buffer (*make)(const Synth&);
    float levelDb;
};

// Each sound's place in the mix, as the RMS of its loudest 25 ms in dB of full scale (set by
// SoundSynth::SetLevel, so a recipe's own gains shape only its colour). The hits lead, a few dB
// over the taps; the crafting room's draws sit just under a hit; the typing tick, heard for every
// character, lies lowest; the music (MusicScores) sits under all of them at -23 and -22 dB.
const std::array<Recipe, SoundRecipes::kEffectCount>& Recipes() {
    static const std::array<Recipe, SoundRecipes::kEffectCount> table{{
        {"bubble", Bubble, -16},
        {"buttonClick", ButtonClick, -18},
        {"魔法剛開", MagicOpening, -16},
        {"魔法進行", MagicInProgress, -16},
        {"魔法新魔法", NewMagic, -15},
        {"魔法舊魔法", OldMagic, -17},
        {"玩家攻擊", PlayerAttack, -14},
        {"敵人攻擊", EnemyAttack, -14},
    }};
    return table;
}

constexpr float kTypingLevelDb = -24;

}  // namespace

engine::AudioClip SoundRecipes::Effect(int id) {
    if (id < 0 || id >= kEffectCount) return {};
    const Recipe& recipe = Recipes()[static_cast<std::size_t>(id)];
    const Synth synth;
    return synth.ToClipAtLevel(recipe.name, recipe.make(synth), recipe.levelDb);
}

const char* SoundRecipes::EffectName(int id) {
    return id < 0 || id >= kEffectCount ? "" : Recipes()[static_cast<std::size_t>(id)].name;
}

engine::AudioClip SoundRecipes::Typing() {
    const Synth synth;
    Buffer out = synth.Render(MakeVoice(Wave::Triangle, 1.0f, {0.0005f, 0, 1, 0.006f, 250}), 1200, 0.02);
    synth.Add(out, 0, MakeVoice(Wave::Noise, 0.3f, {0.0005f, 0, 1, 0.005f, 300}), 0, 0.012);
    synth.HighPass(out, 400);
    return synth.ToClipAtLevel(kTypingName, std::move(out), kTypingLevelDb);
}
