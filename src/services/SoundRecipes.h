#pragma once
#include "engine/AudioClip.h"

// The game's sound effects as synthesizer recipes: the eight numbered effects
// and the story writer's typing tick. Each call builds the clip afresh.
class SoundRecipes {
public:
    static constexpr int kEffectCount = 8;

    // Effect `id` in 0..kEffectCount-1, named as the screens know it; an empty clip otherwise.
    static engine::AudioClip Effect(int id);
    // Effect `id`'s name without making it; empty outside 0..kEffectCount-1.
    static const char* EffectName(int id);
    static constexpr const char* kTypingName = "typing";
    static engine::AudioClip Typing();
};
