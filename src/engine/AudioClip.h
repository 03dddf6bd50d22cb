#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound as mono 16-bit samples at kSampleRate, made by the game's own synthesizer.
struct AudioClip {
    static constexpr int kSampleRate = 44100;
    std::string name;
    std::vector<std::int16_t> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace engine
