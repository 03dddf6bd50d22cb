#pragma once
#include <vector>

#include "battle/MagicMaterial.h"

// The game's read-only data, loaded and checked once at start. It owns the
// records; the rest of the game holds pointers into it, so it lives for the
// whole run and its vectors are never changed after loading.
class GameContent {
public:
    std::vector<MagicMaterial> skills;

    // Every skill record, in file order.
    std::vector<const MagicMaterial*> SkillList() const;
    // The skill with that id, or none.
    const MagicMaterial* FindSkill(int magicId) const;
};
