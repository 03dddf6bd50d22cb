#pragma once
#include <string>
#include <vector>

#include "battle/EnemyCreate.h"

// One enemy set: a region, the bosses or a tower, with its templates in the
// order the exploration buttons index them.
struct EnemySet {
    int id = 0;
    std::string name;
    std::vector<EnemyCreate> templates;
};
