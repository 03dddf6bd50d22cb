#pragma once

namespace engine {

// Source of uniform random numbers for every rule. Tests script it.
class Random {
public:
    virtual ~Random() = default;
    // A whole number in the half-open range [a, b); a when b <= a.
    virtual int Range(int a, int b) = 0;
    // A real number in the closed range [a, b].
    virtual float Range(float a, float b) = 0;
};

}  // namespace engine
