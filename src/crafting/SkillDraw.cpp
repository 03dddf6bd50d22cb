#include "crafting/SkillDraw.h"

#include <cstddef>

#include "content/CompoundMaterial.h"
#include "content/DrawTiers.h"
#include "content/GameContent.h"
#include "crafting/DrawOdds.h"
#include "engine/Random.h"

namespace {

// Materials 1200 .. 1229 come in runs of five grades per element, fire first; the crystals after have none.
constexpr int kFirstElementMaterial = 1200;
constexpr int kGradesPerElement = 5;
constexpr int kElements = 6;

}  // namespace

SkillDraw::SkillDraw(const GameContent& content) {
    for (std::size_t pool = 0; pool < pools_.size(); ++pool) pools_[pool] = content.Pool(static_cast<DrawPool>(pool));
}

magicState SkillDraw::ElementOf(int materialNumber) {
    const int offset = materialNumber - kFirstElementMaterial;
    if (offset < 0 || offset >= kElements * kGradesPerElement) return magicState::無;
    return static_cast<magicState>(offset / kGradesPerElement + 1);
}

DrawPool SkillDraw::PoolOf(magicState element) {
    // The element codes 1..6 run in the order of the element pools.
    if (element == magicState::無) return DrawPool::passive;
    return static_cast<DrawPool>(static_cast<int>(element) - 1);
}

const std::vector<const MagicMaterial*>& SkillDraw::Records(DrawPool pool) const {
    return pools_[static_cast<std::size_t>(pool)];
}

SkillDraw::Outcome SkillDraw::Draw(const CompoundMaterial& slotA, const CompoundMaterial& slotB,
                                   engine::Random& random) const {
    Outcome out;
    out.sum = slotA.Rare + slotB.Rare;
    out.spent = {slotA.number, slotB.number};
    const int rolls = DrawOdds::Rolls(out.sum);
    out.tierRoll = rolls > 1 ? random.Range(0, rolls) : -1;
    out.tier = DrawOdds::TierOf(out.sum, out.tierRoll < 0 ? 0 : out.tierRoll);
    out.poolRoll = random.Range(0, DrawOdds::kPoolRolls);
    // A material without element has no pool of its own: its draws come from the passive pool.
    out.pool = out.poolRoll < DrawOdds::kPassiveRolls ? DrawPool::passive : PoolOf(ElementOf(slotA.number));
    const DrawTiers::Range range = DrawTiers::Of(out.pool, out.tier);
    out.index = random.Range(range.first, range.last + 1);
    const auto& records = Records(out.pool);
    if (out.index < static_cast<int>(records.size())) out.skill = records[static_cast<std::size_t>(out.index)];
    return out;
}
