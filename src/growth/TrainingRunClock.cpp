#include "growth/TrainingRunClock.h"

#include <memory>

#include "engine/Engine.h"

TrainingRunClock& TrainingRunClock::Summon(engine::Engine& engine) {
    if (TrainingRunClock* kept = engine.Find<TrainingRunClock>()) return *kept;
    return engine.KeepAlive(std::make_unique<TrainingRunClock>());
}
