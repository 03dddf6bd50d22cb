/*
 * Turns a dump's control list into a map by id, then plays a battle by polling: each look either
 * taps attack or sends a short wait, then dumps again.
 */
#include "e2e/BattlePlay.h"

#include "e2e/GameSession.h"

namespace BattlePlay {

std::map<std::string, engine::JsonObject> Controls(const engine::JsonObject& dump) {
    std::map<std::string, engine::JsonObject> byId;
    for (const auto& control : dump["controls"]) byId[control["id"].get<std::string>()] = control;
    return byId;
}

std::optional<engine::JsonObject> FightToTheResult(GameSession& session) {
    constexpr int kMaxLooks = 2000;  // far beyond five battles of a HardId 1 region
    for (int look = 0; look < kMaxLooks; ++look) {
        auto dump = session.Dump();
        if (!dump) return std::nullopt;
        auto controls = Controls(*dump);
        // The result buttons are tested before the attack button, so a finished fight is returned
        // without another tap.
        if (controls.count("battle/normal_but") || controls.count("battle/go_but")) return dump;
        auto attack = controls.find("battle/attack");
        if (attack != controls.end() && attack->second["interactable"].get<bool>()) session.Send("tap battle/attack");
        else session.Send("wait 0.25");
    }
    // Running out of looks gives nullopt too, just as a stopped game does.
    return std::nullopt;
}

}  // namespace BattlePlay
