#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/CompoundMaterial.h"
#include "content/GameContent.h"
#include "crafting/SkillDraw.h"
#include "support/ScriptedRandom.h"

namespace {

// Pools whose records tell where they lie: fire's k-th is 100 + k, passive's 200 + k; water has only three.
constexpr int kFire = 100, kWater = 150, kPassive = 200;
constexpr int kWaterRecords = 3, kPassiveRecords = 55;

GameContent TinyContent() {
    GameContent content;
    const auto add = [&content](DrawPool pool, int first, int count) {
        for (int k = 0; k < count; ++k) {
            MagicMaterial skill;
            skill.magicId = first + k;
            content.skills.push_back(skill);
            content.pools[static_cast<std::size_t>(pool)].push_back(first + k);
        }
    };
    add(DrawPool::fire, kFire, 10);
    add(DrawPool::water, kWater, kWaterRecords);
    add(DrawPool::passive, kPassive, kPassiveRecords);
    return content;
}

using Asked = std::vector<std::pair<int, int>>;

struct DrawCase {
    const char* name;
    CompoundMaterial slotA, slotB;
    std::vector<int> rolls;  // the tier roll (when the sum makes one), the pool roll, the index
    int tierRoll, tier;
    DrawPool pool;
    Asked asked;
    int skillId;  // 0: nothing drawn
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

const CompoundMaterial kFireR1{1200, 1, "火一"}, kFireR3{1202, 3, "火三"}, kFireR5{1204, 5, "火五"};
const CompoundMaterial kWaterR3{1207, 3, "水三"}, kWaterR5{1209, 5, "水五"};
const CompoundMaterial kCrystalR1{1300, 1, "晶一"}, kCrystalR3{1302, 3, "晶三"}, kCrystalR5{1304, 5, "晶五"};

class SkillDrawCases : public ::testing::TestWithParam<DrawCase> {};

TEST_P(SkillDrawCases, RollsTierPoolAndRecordInOrderAndSpendsBothMaterials) {
    const DrawCase& c = GetParam();
    const GameContent content = TinyContent();
    ScriptedRandom random;
    for (int roll : c.rolls) random.PushInt(roll);

    const SkillDraw::Outcome drawn = SkillDraw(content).Draw(c.slotA, c.slotB, random);

    EXPECT_EQ(drawn.sum, c.slotA.Rare + c.slotB.Rare);
    EXPECT_EQ(drawn.tierRoll, c.tierRoll);
    EXPECT_EQ(drawn.tier, c.tier);
    EXPECT_EQ(drawn.poolRoll, c.rolls[c.rolls.size() - 2]);
    EXPECT_EQ(drawn.pool, c.pool);
    EXPECT_EQ(drawn.index, c.rolls.back());
    EXPECT_EQ(random.askedInts, c.asked);
    EXPECT_EQ(random.IntsLeft(), 0u);
    EXPECT_EQ(drawn.skill ? drawn.skill->magicId : 0, c.skillId);
    EXPECT_EQ(drawn.spent, (std::array<int, 2>{c.slotA.number, c.slotB.number}));
}

INSTANTIATE_TEST_SUITE_P(
    Draws, SkillDrawCases,
    ::testing::Values(
        // A sum of 2 has one outcome: no tier roll is asked for.
        DrawCase{"LowestSumMakesNoTierRoll", kFireR1, kCrystalR1, {1, 2}, -1, 1, DrawPool::fire, {{0, 3}, {0, 3}},
                 kFire + 2},
        DrawCase{"HighestSumLowRollDrawsTierFive", kFireR5, kCrystalR5, {0, 2, 9}, 0, 5, DrawPool::fire,
                 {{0, 100}, {0, 3}, {8, 10}}, kFire + 9},
        DrawCase{"PoolRollZeroDrawsAPassive", kFireR3, kCrystalR3, {50, 0, 20}, 50, 2, DrawPool::passive,
                 {{0, 100}, {0, 3}, {12, 25}}, kPassive + 20},
        // A crystal in slot A has no element: the passive pool whatever the pool roll.
        DrawCase{"CrystalInSlotADrawsAPassive", kCrystalR3, kFireR3, {0, 1, 25}, 0, 3, DrawPool::passive,
                 {{0, 100}, {0, 3}, {25, 36}}, kPassive + 25},
        // Slot B only adds its grade: water over fire draws water.
        DrawCase{"SlotAsElementDecides", kWaterR3, kFireR3, {74, 1, 1}, 74, 1, DrawPool::water,
                 {{0, 100}, {0, 3}, {0, 2}}, kWater + 1},
        // A pool too short for the tier's range gives no record rather than one past its end.
        DrawCase{"ShortPoolDrawsNothing", kWaterR5, kCrystalR5, {0, 1, 7}, 0, 5, DrawPool::water,
                 {{0, 100}, {0, 3}, {7, 8}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
