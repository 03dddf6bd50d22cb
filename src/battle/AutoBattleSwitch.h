#pragma once
#include "engine/Component.h"

namespace engine {
class Engine;
}

// The player's auto-battle and battle-speed choices, kept across screens for the rest of the run so they
// are still on when the player comes back from home; never saved, so every new start of the game begins
// with both off. It owns only the flags; the battle screen's AutoBattle and BattleManager read them and
// its toggles flip them.
class AutoBattleSwitch : public engine::Component {
public:
    // The run's one switch: the kept one, or a new one kept from now on.
    static AutoBattleSwitch& Summon(engine::Engine& engine);

    // The pace the battle runs at: twice its own while the ×2 switch is on.
    float Pace() const { return doubleSpeed ? 2.0f : 1.0f; }

    bool on = false;
    bool doubleSpeed = false;
};
