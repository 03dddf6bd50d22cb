/*
 * Finds the run's auto-battle switch, or creates it and gives it to the engine.
 */
#include "battle/AutoBattleSwitch.h"

#include <memory>

#include "engine/Engine.h"

AutoBattleSwitch& AutoBattleSwitch::Summon(engine::Engine& engine) {
    if (AutoBattleSwitch* kept = engine.Find<AutoBattleSwitch>()) return *kept;
    return engine.KeepAlive(std::make_unique<AutoBattleSwitch>());
}
