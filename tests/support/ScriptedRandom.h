#pragma once
#include <deque>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Random.h"

// Random numbers a test lays out in advance; each draw takes the next one.
// Running out is a test fault and throws. The ranges asked for whole numbers
// are kept, so a test can check which draw a rule makes; a whole number may
// also be laid out as "the lowest of whatever range is asked".
class ScriptedRandom : public engine::Random {
public:
    void PushInt(int value) { ints_.push_back(value); }
    // The next whole-number draw gives the low end of the range it asks for.
    void PushLowest() { ints_.push_back(std::nullopt); }
    void PushFloat(float value) { floats_.push_back(value); }

    int Range(int a, int b) override {
        askedInts.emplace_back(a, b);
        if (ints_.empty()) throw std::logic_error("ScriptedRandom: no integer left");
        const int v = ints_.front().value_or(a);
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

    std::size_t IntsLeft() const { return ints_.size(); }

    std::vector<std::pair<int, int>> askedInts;   // [a, b) of each whole-number draw, in order

private:
    std::deque<std::optional<int>> ints_;
    std::deque<float> floats_;
};
