#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/Json.h"

class GameSession;

// Helpers for end-to-end runs that play the battle screen: reading a dump and
// fighting a run to its result the way a player would.
namespace BattlePlay {

// The visible controls of a dump by id.
std::map<std::string, engine::JsonObject> Controls(const engine::JsonObject& dump);

// Attacks whenever the attack button is offered, until the result panel opens (its way home, or
// after a boss run its way on). Returns the last screen seen, or nullopt if the game stopped.
std::optional<engine::JsonObject> FightToTheResult(GameSession& session);

}  // namespace BattlePlay
