#pragma once
#include "engine/AudioClip.h"
#include "services/MusicTrack.h"

// The two music loops, written as notes and rendered by the synthesizer. Each
// loop is exactly a whole number of bars long and its note tails wrap to the
// start, so it repeats without a seam.
class MusicScores {
public:
    static engine::AudioClip Render(MusicTrack track);
    // The loop's name without rendering it.
    static const char* Name(MusicTrack track);
};
