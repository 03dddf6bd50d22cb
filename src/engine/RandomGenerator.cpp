/*
 * Both Range overloads draw from one engine, so the order of calls decides the numbers; when b <=
 * a they return a without drawing.
 */
#include "engine/RandomGenerator.h"

namespace engine {

RandomGenerator::RandomGenerator() : engine_(std::random_device{}()) {}

int RandomGenerator::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1: Range(3, 6) gives 3, 4 or 5.
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

float RandomGenerator::Range(float a, float b) {
    if (b <= a) return a;
    // Closed range: draw on [0, 1] with both ends reachable.
    double u = static_cast<double>(engine_() - engine_.min()) / static_cast<double>(engine_.max() - engine_.min());
    return static_cast<float>(a + (b - a) * u);
}

}  // namespace engine
