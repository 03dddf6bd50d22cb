#pragma once
#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Random.h"

// Random numbers a test lays out in advance; each draw takes the next one.
// Running out is a test fault and throws. The ranges asked for whole numbers
// are kept in order, so a test can check the bounds a rule draws from.
class ScriptedRandom : public engine::Random {
public:
    void PushInt(int value) { ints_.push_back(value); }
    void PushFloat(float value) { floats_.push_back(value); }

    int Range(int a, int b) override {
        intRanges.emplace_back(a, b);
        if (ints_.empty()) throw std::logic_error("ScriptedRandom: no integer left");
        int v = ints_.front();
        ints_.pop_front();
        if (v < a || (b > a && v >= b)) throw std::logic_error("ScriptedRandom: integer out of the asked range");
        return v;
    }
    float Range(float a, float b) override {
        if (floats_.empty()) throw std::logic_error("ScriptedRandom: no real left");
        float v = floats_.front();
        floats_.pop_front();
        if (v < a || v > b) throw std::logic_error("ScriptedRandom: real out of the asked range");
        return v;
    }

    std::vector<std::pair<int, int>> intRanges;

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
};
