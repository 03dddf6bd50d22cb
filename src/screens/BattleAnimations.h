#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Animator;
}

// The battle screen's animation states, under the names the battle rules play
// or trigger: the enemy portrait's idle bob (a few rounds, so a battle waiting
// for the player's tap comes to rest), hurt shake and dying fade, the
// player panel's red hurt flash, the result panel sliding in, the world map's
// glow over the chosen place and the figure's hop when a place is chosen.
class BattleAnimations {
public:
    // "Enemy_idle" (default: one breath, then still), "Enemy_hurt" (back to idle), "Enemy_die" (stays faded out).
    static void Enemy(engine::Animator& animator);
    // "HurtAnimation_gethurt" flashes once, then rests in "HurtAnimation_idle".
    static void PlayerHurt(engine::Animator& animator);
    // Trigger "show" opens the panel; `openOperation` is called as the opening starts.
    static void ResultPanel(engine::Animator& animator, const std::string& openOperation);
    // "ChooseMap_N" pulses the glow three times at places[N] (offsets from the glow's own place, logical
    // pixels), then keeps it lit;
    // "ChooseMap_idle" (default) hides it.
    static void MapHighlight(engine::Animator& animator, const std::vector<engine::Point>& places);
    // "Player_call" hops once while the bool "call" is true, "Player_idle" (default) rests while it is false.
    static void PlayerCall(engine::Animator& animator);
};
