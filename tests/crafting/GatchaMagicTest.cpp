#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/MagicClass.h"
#include "crafting/CompoundManager.h"
#include "crafting/CraftingHost.h"

namespace {

using Asked = std::vector<std::pair<int, int>>;

// Ten of every material, so any two can be slotted.
std::map<std::string, long long> EveryMaterial() {
    std::map<std::string, long long> stock;
    for (auto [from, to] : {std::pair{1200, 1229}, {1300, 1304}})
        for (int n = from; n <= to; ++n) stock["M" + std::to_string(n)] = 10;
    return stock;
}

// A screen with two materials slotted, ready for GatchaMagic to be called directly.
class SlottedDraw {
public:
    SlottedDraw(int slotA, int slotB) : h(EveryMaterial()) {
        h.Open();
        h.Choose(0, slotA);
        h.Choose(1, slotB);
        h.t.random.askedInts.clear();
    }
    const MagicMaterial& Draw() {
        h.manager->GatchaMagic();
        EXPECT_EQ(h.t.random.IntsLeft(), 0u) << "the draw used every number laid out";
        if (!h.manager->ResultMagic) throw std::logic_error("no result");
        return *h.manager->ResultMagic;
    }
    CraftingHost h;
};

// ---- Tier bands: the roll against each rarity sum's bands, at every edge.

struct BandCase {
    int sum;
    int roll;  // -1: a sum of 2 makes no roll
    int tier;
};

std::string Name(const BandCase& c) {
    return "Sum" + std::to_string(c.sum) + (c.roll < 0 ? "" : "Roll" + std::to_string(c.roll)) + "Tier" +
           std::to_string(c.tier);
}
void PrintTo(const BandCase& c, std::ostream* os) { *os << Name(c); }

// The passive pool's tier ranges (its class blocks): a draw from it tells its tier by where it lies.
constexpr std::pair<int, int> kPassiveRanges[] = {{0, 12}, {12, 25}, {25, 36}, {36, 48}, {48, 55}};

class TierBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(TierBands, TheRollFallsInItsBandsTierAndThePassivePoolDrawsFromThatTiersRange) {
    const BandCase& c = GetParam();
    // A fire material of grade a in slot A and a crystal of grade b in slot B, a + b = sum.
    const int a = std::min(5, c.sum - 1), b = c.sum - a;
    SlottedDraw d(1199 + a, 1299 + b);
    d.h.Rolls(c.roll < 0 ? std::nullopt : std::optional<int>(c.roll), 0);

    const MagicMaterial& drawn = d.Draw();

    Asked expected;
    if (c.roll >= 0) expected.emplace_back(0, c.sum == 3 ? 2 : 100);
    expected.emplace_back(0, 3);
    expected.push_back(kPassiveRanges[c.tier - 1]);
    EXPECT_EQ(d.h.t.random.askedInts, expected);
    EXPECT_EQ(MagicClass::Of(drawn.magicId), c.tier);
    EXPECT_TRUE(d.h.t.HasLine("機率等於：" + std::to_string(c.sum)));
}

INSTANTIATE_TEST_SUITE_P(
    Edges, TierBands,
    ::testing::Values(BandCase{2, -1, 1}, BandCase{3, 0, 2}, BandCase{3, 1, 1},                          //
                      BandCase{4, 0, 2}, BandCase{4, 65, 2}, BandCase{4, 66, 1}, BandCase{4, 99, 1},     //
                      BandCase{5, 0, 3}, BandCase{5, 39, 3}, BandCase{5, 40, 2}, BandCase{5, 68, 2},     //
                      BandCase{5, 69, 1}, BandCase{5, 99, 1},                                            //
                      BandCase{6, 0, 3}, BandCase{6, 49, 3}, BandCase{6, 50, 2}, BandCase{6, 73, 2},     //
                      BandCase{6, 74, 1},                                                                //
                      BandCase{7, 0, 4}, BandCase{7, 19, 4}, BandCase{7, 20, 3}, BandCase{7, 69, 3},     //
                      BandCase{7, 70, 2}, BandCase{7, 88, 2}, BandCase{7, 89, 1},                        //
                      BandCase{8, 0, 4}, BandCase{8, 39, 4}, BandCase{8, 40, 3}, BandCase{8, 69, 3},     //
                      BandCase{8, 70, 2}, BandCase{8, 88, 2}, BandCase{8, 89, 1}, BandCase{8, 99, 1},    //
                      BandCase{9, 0, 5}, BandCase{9, 9, 5}, BandCase{9, 10, 4}, BandCase{9, 49, 4},      //
                      BandCase{9, 50, 3}, BandCase{9, 79, 3}, BandCase{9, 80, 2}, BandCase{9, 93, 2},    //
                      BandCase{9, 94, 1}, BandCase{9, 99, 1},                                            //
                      BandCase{10, 0, 5}, BandCase{10, 29, 5}, BandCase{10, 30, 4}, BandCase{10, 59, 4}, //
                      BandCase{10, 60, 3}, BandCase{10, 79, 3}, BandCase{10, 80, 2}, BandCase{10, 93, 2},
                      BandCase{10, 94, 1}, BandCase{10, 99, 1}),
    [](const auto& info) { return Name(info.param); });

// ---- The pool: slot A's element, the one-in-three passive roll, crystals drawing passives.

struct PoolCase {
    const char* name;
    int slotA, slotB;
    int poolRoll;
    std::pair<int, int> indexRange;  // the index range the draw asks for
    int lowestId;                    // the record at the low end of that range
};

void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

class PoolChoice : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PoolChoice, TheDrawAsksTheChosenPoolsTierRange) {
    const PoolCase& c = GetParam();
    SlottedDraw d(c.slotA, c.slotB);
    // Each row of five grades starts at a multiple of five, so a number's grade is its remainder plus one.
    const int sum = (c.slotA % 5) + 1 + (c.slotB % 5) + 1;
    // At a sum of 6 a roll of 0 is tier 3; at 2 there is no roll and the tier is 1.
    d.h.Rolls(sum == 2 ? std::nullopt : std::optional<int>(0), c.poolRoll);

    EXPECT_EQ(d.Draw().magicId, c.lowestId);
    EXPECT_EQ(d.h.t.random.askedInts.back(), c.indexRange);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, PoolChoice,
    ::testing::Values(
        PoolCase{"FireRollZeroDrawsAPassive", 1202, 1302, 0, {25, 36}, 1006},
        PoolCase{"FireRollOneDrawsFire", 1202, 1302, 1, {6, 8}, 1015},
        PoolCase{"FireRollTwoDrawsFire", 1202, 1302, 2, {6, 8}, 1015},
        PoolCase{"Water", 1207, 1302, 1, {5, 6}, 1024}, PoolCase{"Wind", 1212, 1302, 2, {5, 7}, 1032},
        PoolCase{"Earth", 1217, 1302, 1, {4, 5}, 1040}, PoolCase{"Light", 1222, 1302, 1, {5, 6}, 1048},
        PoolCase{"Dark", 1227, 1302, 2, {4, 5}, 1055},
        // Slot B adds its grade only: swapping the two keeps the tier and takes the new slot A's element.
        PoolCase{"WaterOverFireDrawsWater", 1207, 1202, 1, {5, 6}, 1024},
        PoolCase{"FireOverWaterDrawsFire", 1202, 1207, 1, {6, 8}, 1015},
        // A crystal has no element: whatever the pool roll, the passive pool.
        PoolCase{"CrystalRollOneDrawsAPassive", 1302, 1202, 1, {25, 36}, 1006},
        PoolCase{"CrystalRollTwoDrawsAPassive", 1302, 1202, 2, {25, 36}, 1006},
        // Two grade-1 materials: tier 1, the three lowest of the element (the two lowest of water, earth, dark).
        PoolCase{"TwoGradeOnesFire", 1200, 1300, 1, {0, 3}, 1009},
        PoolCase{"TwoGradeOnesWater", 1205, 1300, 1, {0, 2}, 1019},
        PoolCase{"TwoGradeOnesWind", 1210, 1300, 2, {0, 3}, 1027},
        PoolCase{"TwoGradeOnesEarth", 1215, 1300, 1, {0, 2}, 1036},
        PoolCase{"TwoGradeOnesLight", 1220, 1300, 1, {0, 3}, 1043},
        PoolCase{"TwoGradeOnesDark", 1225, 1300, 2, {0, 2}, 1051},
        PoolCase{"TwoGradeOnesPassive", 1200, 1300, 0, {0, 12}, 1003}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The luckiest sum with fire: tier 4 is index 7, tier 5 index 8 or 9, and the engine log follows the rolls.

struct LuckyCase {
    const char* name;
    int roll, poolRoll, index;
    std::pair<int, int> indexRange;
    int id;
    std::vector<std::string> log;
};

void PrintTo(const LuckyCase& c, std::ostream* os) { *os << c.name; }

class FireAtTheHighestSum : public ::testing::TestWithParam<LuckyCase> {};

TEST_P(FireAtTheHighestSum, DrawsItsIndexAndLogsTheRolls) {
    const LuckyCase& c = GetParam();
    SlottedDraw d(1204, 1304);
    d.h.t.lines.clear();
    d.h.Rolls(c.roll, c.poolRoll, c.index);

    EXPECT_EQ(d.Draw().magicId, c.id);
    EXPECT_EQ(d.h.t.random.askedInts.back(), c.indexRange);
    std::vector<std::string> drawLines;
    for (const std::string& line : d.h.t.lines)
        for (const char* start : {"機率等於：", "30以下就是R5火", "0為被動", "火屬性R5"})
            if (line.rfind(start, 0) == 0) drawLines.push_back(line);
    EXPECT_EQ(drawLines, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, FireAtTheHighestSum,
    ::testing::Values(
        LuckyCase{"Tier4IsIndex7", 30, 1, 7, {7, 8}, 1016, {"機率等於：10", "30以下就是R5火，數字為：30"}},
        LuckyCase{"Tier5Index8",
                  29,
                  1,
                  8,
                  {8, 10},
                  1017,
                  {"機率等於：10", "30以下就是R5火，數字為：29", "0為被動，數字為：1", "火屬性R5"}},
        LuckyCase{"Tier5Index9",
                  0,
                  2,
                  9,
                  {8, 10},
                  1018,
                  {"機率等於：10", "30以下就是R5火，數字為：0", "0為被動，數字為：2", "火屬性R5"}},
        LuckyCase{"Tier5Passive",
                  0,
                  0,
                  48,
                  {48, 55},
                  1008,
                  {"機率等於：10", "30以下就是R5火，數字為：0", "0為被動，數字為：0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GatchaMagic, WithSlotAEmptyNothingIsDrawn) {
    CraftingHost h(EveryMaterial());
    h.Open();
    h.Choose(1, 1202);
    h.manager->GatchaMagic();
    EXPECT_EQ(h.manager->ResultMagic, nullptr);
    EXPECT_TRUE(h.t.random.askedInts.empty());
    EXPECT_EQ(h.TextOf("craft/result_name"), "");
}

}  // namespace
