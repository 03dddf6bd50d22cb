#include "time/TowerAheadMemory.h"

#include <memory>

#include "engine/Engine.h"

TowerAheadMemory& TowerAheadMemory::Summon(engine::Engine& engine) {
    if (TowerAheadMemory* kept = engine.Find<TowerAheadMemory>()) return *kept;
    return engine.KeepAlive(std::make_unique<TowerAheadMemory>());
}

double TowerAheadMemory::FirstSeen(const std::string& stage, const engine::DateTime& stamp, double runSeconds) {
    auto [it, first] = sightings_.try_emplace(stage, Sighting{stamp, runSeconds});
    // A new stamp (the attempt was back and spent again) is a new sighting.
    if (!first && !(it->second.stamp == stamp)) it->second = {stamp, runSeconds};
    return it->second.seen;
}
