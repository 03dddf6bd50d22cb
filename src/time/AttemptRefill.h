#pragma once
#include <cstdint>

// The hour rule of one tower stage's single attempt, apart from its file and
// its controls: given the attempts left and the seconds counted since the
// attempt was spent, says whether it is there, still counting down (and how
// long is left) or comes back now. It owns nothing.
struct AttemptRefill {
    static constexpr int kRefillSeconds = 3600;

    enum class State { Ready, Counting, Refilled };
    struct Outcome {
        State state;
        // Whole seconds of the hour still to run (0 unless counting, or due now).
        std::int64_t secondsLeft;
    };

    static Outcome Decide(int attempts, std::int64_t secondsCounted);
};
