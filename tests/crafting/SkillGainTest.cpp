#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crafting/SkillGain.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"

namespace {

struct GainCase {
    const char* name;
    int id;
    bool owned;
    int blueBefore;
    bool newSkill, duplicate;
    int blueAfter, redGained;
    std::vector<int> newInBook;
};

void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }

constexpr int kRedBefore = 300;

class DrawnSkillGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(DrawnSkillGain, OwnsANewSkillOrConvertsADuplicate) {
    const GainCase& c = GetParam();
    Player_materials inventory;
    PlayerSys player;
    inventory.M(c.id) = c.owned ? 1 : 0;
    player.Bluemana = c.blueBefore;
    player.Redmana = kRedBefore;

    const SkillGain::Outcome gain = SkillGain::Take(c.id, inventory, player);

    EXPECT_EQ(gain.newSkill, c.newSkill);
    EXPECT_EQ(gain.duplicate, c.duplicate);
    EXPECT_EQ(gain.conversion != nullptr, c.redGained > 0 || c.blueAfter != c.blueBefore);
    EXPECT_EQ(inventory.M(c.id), c.owned || c.newSkill ? 1 : 0);
    EXPECT_EQ(inventory.newSkills, c.newInBook);
    EXPECT_EQ(player.Bluemana, c.blueAfter);
    EXPECT_EQ(player.Redmana, kRedBefore + c.redGained);
}

INSTANTIATE_TEST_SUITE_P(
    Gains, DrawnSkillGain,
    ::testing::Values(
        GainCase{"NewBookSkillWaitsInTheBook", 1017, false, 1000, true, false, 1000, 0, {1017}},
        // Normal attacks are owned but the book does not list them.
        GainCase{"NewNormalAttackIsOnlyOwned", 1002, false, 1000, true, false, 1000, 0, {}},
        GainCase{"Class1DuplicateGivesBlueMana", 1100, true, 1000, false, true, 11000, 0, {}},
        GainCase{"Class3DuplicateGivesBoth", 1121, true, 1000, false, true, 51000, 2000, {}},
        // The record holds its currencies to their cap itself, when it saves.
        GainCase{"Class5DuplicateNearTheCurrencyCap", 1146, true, 999'950'000, false, true, 1'000'050'000, 10000, {}},
        // The first normal attack has no class: a duplicate of it gives nothing.
        GainCase{"DuplicateWithoutClassGivesNothing", 1000, true, 1000, false, true, 1000, 0, {}},
        GainCase{"IdOutsideTheCountedSkillsChangesNothing", 1060, false, 1000, false, false, 1000, 0, {}},
        GainCase{"AMaterialIsNoSkill", 1200, true, 1000, false, false, 1000, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
