#pragma once
#include "engine/Component.h"

namespace engine {
class Engine;
}

// The player's auto-battle choice, kept across screens for the rest of the run so it is still on when
// the player comes back from home; never saved, so every new start of the game begins with it off.
// It owns only the flag; the battle screen's AutoBattle reads it and its toggle flips it.
class AutoBattleSwitch : public engine::Component {
public:
    // The run's one switch: the kept one, or a new one kept from now on.
    static AutoBattleSwitch& Summon(engine::Engine& engine);

    bool on = false;
};
