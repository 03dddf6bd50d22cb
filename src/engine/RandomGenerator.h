#pragma once
#include <cstdint>
#include <random>

#include "engine/Random.h"

namespace engine {

// The game's random numbers: a Mersenne Twister, seeded from the device or fixed by --seed.
class RandomGenerator : public Random {
public:
    RandomGenerator();
    explicit RandomGenerator(std::uint32_t seed) : engine_(seed) {}

    int Range(int a, int b) override;
    float Range(float a, float b) override;

private:
    std::mt19937 engine_;
};

}  // namespace engine
