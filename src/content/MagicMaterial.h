#pragma once
#include <string>

#include "content/PlusStage.h"
#include "content/magicSlot.h"
#include "content/magicState.h"

// A skill ("magic"): a normal attack, an active skill or a passive. Skills are
// read-only content: the content loader builds them once and every part of
// the game holds pointers to them without changing them.
struct MagicMaterial {
    int magicId = 0;
    std::string Magicname;
    magicState mState = magicState::無;
    magicSlot slotState = magicSlot::普攻;
    float DesMana = 0;         // flat MP cost of one strike
    float DesManaPercent = 0;  // further cost in percent of the battle maximum MP
    std::string Description;
    float Power = 0;  // base power of one strike
    PlusStage PassiveStage = PlusStage::皆非;
    float plusPercent = 0;  // a passive's amount: a percentage or a count, by PassiveStage
};
