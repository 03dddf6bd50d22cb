#pragma once
#include <array>
#include <vector>

#include "content/DrawPool.h"
#include "content/MagicMaterial.h"
#include "content/magicState.h"

namespace engine {
class Random;
}
class GameContent;
struct CompoundMaterial;

// The draw itself, with no control in reach: two slotted materials and the
// random numbers give the skill drawn. The rarity sum sets the tier's odds
// (DrawOdds), slot A's material the element, a second roll the pool, a third
// the record within the tier's range of that pool (DrawTiers). It holds the
// seven draw pools, copied from the content.
class SkillDraw {
public:
    // What one draw rolled and gave; the crafting controller shows and records it.
    struct Outcome {
        int sum = 0;
        int tierRoll = -1;  // -1: the sum's table makes no roll
        int tier = 0;
        int poolRoll = 0;
        DrawPool pool = DrawPool::passive;
        int index = 0;
        // Nullptr when the pool is too short for the index: validated content never is.
        const MagicMaterial* skill = nullptr;
        // The materials the draw used up, one item each: slot A's, then slot B's.
        std::array<int, 2> spent{};
    };

    explicit SkillDraw(const GameContent& content);

    // Rolls the tier, then the pool, then the record, in that order.
    Outcome Draw(const CompoundMaterial& slotA, const CompoundMaterial& slotB, engine::Random& random) const;

    // The element a material gives a draw from slot A: 無 for the crystals.
    static magicState ElementOf(int materialNumber);
    // The pool of an element; the passive pool for 無.
    static DrawPool PoolOf(magicState element);
    const std::vector<const MagicMaterial*>& Records(DrawPool pool) const;

private:
    std::array<std::vector<const MagicMaterial*>, 7> pools_;  // by DrawPool
};
