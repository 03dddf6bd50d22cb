#pragma once
#include <string>

namespace engine {
class Animator;
}

// The battle screen's animation states, under the names the battle rules play
// or trigger: the enemy portrait's idle bob, hurt shake and dying fade, the
// player panel's red hurt flash, and the result panel sliding in.
class BattleAnimations {
public:
    // "Enemy_idle" (default, looping), "Enemy_hurt" (back to idle), "Enemy_die" (stays faded out).
    static void Enemy(engine::Animator& animator);
    // "HurtAnimation_gethurt" flashes once, then rests in "HurtAnimation_idle".
    static void PlayerHurt(engine::Animator& animator);
    // Trigger "show" opens the panel; `openOperation` is called as the opening starts.
    static void ResultPanel(engine::Animator& animator, const std::string& openOperation);
};
