#pragma once
#include <optional>

#include "content/enemyState.h"
#include "content/magicState.h"

// The one place where a skill's element and an enemy's element meet. The two
// enums number fire and water oppositely, so they are matched by name, never
// by number.
class ElementConversion {
public:
    // The enemy element of the same name; nullopt never happens for a valid value.
    static std::optional<enemyState> ToEnemy(magicState element) {
        return enemyStateFromName(magicStateName(element));
    }
    // The skill element of the same name; nullopt for BOSS.
    static std::optional<magicState> ToMagic(enemyState element) {
        return magicStateFromName(enemyStateName(element));
    }
    static bool Same(magicState skill, enemyState enemy) { return ToEnemy(skill) == enemy; }
};
