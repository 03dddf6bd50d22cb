#pragma once
#include "engine/Component.h"

namespace engine {
class Engine;
}

// What this run of the game remembers of training's payouts: the run's own time (the frame clock's
// unscaled seconds) up to which training has been paid, live on the home screen or when it opens
// again. The run's own time passes only while the game is in front (a background or a stall counts as
// at most a frame), so what passed since then was spent on the game's other screens and is paid in
// full; what the device clock counts beyond it, the game was closed or in the background. Kept across
// screens for the rest of the run and never saved: a new start has paid none of its own time yet.
class TrainingRunClock : public engine::Component {
public:
    // The run's one clock: the kept one, or a new one kept from now on.
    static TrainingRunClock& Summon(engine::Engine& engine);

    // The run's seconds at `runSeconds` that training has not paid yet.
    double Unpaid(double runSeconds) const { return runSeconds > paidUpTo ? runSeconds - paidUpTo : 0; }

    double paidUpTo = 0;
};
