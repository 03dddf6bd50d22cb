#pragma once
#include <string>
#include <vector>

#include "content/EnemyCreate.h"

// One enemy set: a region, the bosses or a tower, with its templates in the
// order the exploration buttons index them and the arena backdrop its battles
// are fought on.
struct EnemySet {
    int id = 0;
    std::string name;
    std::vector<EnemyCreate> templates;
    std::string arenaPic = kPlainArena;

    static constexpr const char* kPlainArena = "art/battle/arena.svg";  // the clearing before any run
};
