#pragma once
#include "content/MagicClass.h"

class Player_materials;
class PlayerSys;

// What a drawn skill does to the records, with no control in reach: a skill the
// player lacks becomes owned (and waits in the book as new when the book lists
// it); one already owned is a duplicate and turns into its class's blue mana and
// red crystals (the player record holds them to their cap when it saves); a
// skill of no class gives nothing. An id outside the counted skills changes
// nothing. Nothing is saved here.
class SkillGain {
public:
    struct Outcome {
        bool newSkill = false;
        bool duplicate = false;
        // What the duplicate turned into; none for a skill of no class.
        const MagicClass::Conversion* conversion = nullptr;
    };

    static Outcome Take(int magicId, Player_materials& inventory, PlayerSys& player);
};
