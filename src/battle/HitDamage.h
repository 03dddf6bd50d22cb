#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "battle/Enemy_battleScene.h"
#include "content/MagicMaterial.h"
#include "content/enemyState.h"
#include "content/magicState.h"

// The damage rule of one player hit on the enemy, with no control in reach: from the hit's power and
// element, the equipped slots, the player's buffs and the enemy's defence it works out the damage, the
// states the hit consumes on the enemy combatant and the HP both sides are left with, and returns what
// happened for the battle controller to show. It owns nothing.
class HitDamage {
public:
    static constexpr float kWeakFactor = 0.75f;
    static constexpr float kStrongFactor = 1.5f;

    // One equip slot as the rule sees it: its skill and the element bonus its passive set up.
    struct Slot {
        const MagicMaterial* skill = nullptr;
        magicState bonusElement = magicState::無;
        int bonusPercent = 0;
    };
    struct Input {
        float power = 0;  // the hit's power before any bonus
        magicState element = magicState::無;
        std::array<Slot, 3> slots{};
        // Turns left on the player's buffs that change a hit: 過熱, 光能, 光靈 and 搶奪.
        int overheat = 0, lightEnergy = 0, lightSpirit = 0, plunder = 0;
        float playerHp = 0, playerMaxHp = 0;
        float defence = 0;               // the enemy template's
        bool seniorKeeper = false;       // a senior keeper of a special stage, whose defence grows with the run
        int currentBattle = 1;
        float enemyHp = 0;
    };
    struct Outcome {
        float damage = 0;       // after the defence, at least 1: the floating number and the run's tally
        float dealt = 0;        // the whole points the enemy's HP loses
        std::string strength;   // the matchup's word: "微量", "大量" or ""
        // Under 搶奪: the damage the plunder was taken from (the log shows it); the player got 5 % of it.
        std::optional<float> plunderedFrom;
        float playerHp = 0;     // after any plunder
        float enemyHp = 0;      // left after the hit
        std::vector<std::string> trace;  // the developer log's lines, in order
    };

    // Resolves the hit on `enemy`, counting down the states it consumes (弱化, and the matchup's own).
    static Outcome Resolve(const Input& in, Enemy_battleScene& enemy);
    // The plain element matchup of an attack on an enemy: kWeakFactor, kStrongFactor or 1.
    static float ElementFactor(magicState attack, enemyState enemy);
};
