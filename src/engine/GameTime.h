#pragma once
#include <cstdint>

namespace engine {

// The frame clock: scaled game time drives sequences and per-frame rules;
// the time scale is 1 unless a rule changes it.
struct GameTime {
    double time = 0;            // scaled seconds since start
    double unscaledTime = 0;    // real (or virtual) seconds since start
    float deltaTime = 0;        // scaled seconds of the current frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;

    void Advance(float realSeconds) {
        unscaledDeltaTime = realSeconds;
        deltaTime = realSeconds * timeScale;
        unscaledTime += realSeconds;
        time += deltaTime;
        ++frameCount;
    }
};

}  // namespace engine
