#include <gtest/gtest.h>

#include <string>

#include "crafting/CraftingHost.h"

namespace {

// One drawn skill: owned before or not, the currencies before, and what the draw must leave.
struct ResultCase {
    const char* name;
    int id;
    bool owned;
    int blueBefore;
    int blueAfter, redAfter;
    const char* text;  // the description label; nullptr: the skill's own description
    int clip;
    bool converted;
    int blueSaved = 0;  // what the player file holds, when not blueAfter: a save writes before it caps
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

constexpr int kRedBefore = 300;
// A counter changed in memory only: finding it in the file proves the inventory was saved.
constexpr int kMarker = 1229, kMarkerValue = 37;

// A record outside the counted ids, as content no check lets through.
const MagicMaterial kStray{1060, "迷途之光", magicState::光, magicSlot::主動, 1, 0, "不屬於任何一階。", 1, PlusStage::皆非, 0};

class DrawnSkill : public ::testing::TestWithParam<ResultCase> {};

TEST_P(DrawnSkill, IsShownOwnedOrConvertedAndBothRecordsAreSaved) {
    const ResultCase& c = GetParam();
    CraftingHost h(c.owned ? std::map<std::string, long long>{{"M" + std::to_string(c.id), 1}}
                           : std::map<std::string, long long>{});
    h.player->Bluemana = c.blueBefore;
    h.player->Redmana = kRedBefore;
    h.Open();
    const MagicMaterial* skill = c.id == kStray.magicId ? &kStray : CraftingHost::Content().FindSkill(c.id);
    ASSERT_NE(skill, nullptr);
    h.pmat->M(kMarker) = kMarkerValue;
    h.sound->pNumber = 0;

    h.manager->ResultMagic = skill;
    h.manager->GetMagic(c.id);

    EXPECT_EQ(h.TextOf("craft/result_name"), skill->Magicname);
    EXPECT_EQ(h.TextOf("craft/result_text"), c.text ? c.text : skill->Description);
    EXPECT_EQ(h.sound->pNumber, c.clip);
    EXPECT_EQ(h.player->Bluemana, c.blueAfter);
    EXPECT_EQ(h.player->Redmana, c.redAfter);
    EXPECT_EQ(h.pmat->M(c.id), c.id == kStray.magicId ? 0 : 1);
    EXPECT_EQ(h.SavedStock(kMarker), kMarkerValue) << "the inventory is saved in every case";
    EXPECT_EQ(h.SavedStock(c.id), h.pmat->M(c.id));
    EXPECT_EQ(h.t.HasLine("轉換為5"), c.converted);
    // Only a skill the book lists and the player did not own before waits there as new.
    const bool newInBook = !c.owned && Player_materials::IsBookSkill(c.id);
    EXPECT_EQ(h.pmat->newSkills, newInBook ? std::vector<int>{c.id} : std::vector<int>{});
    if (c.converted) {
        EXPECT_EQ(h.Saved(PlayerSys::kFileName, "Bluemana"), c.blueSaved ? c.blueSaved : c.blueAfter);
        EXPECT_EQ(h.Saved(PlayerSys::kFileName, "Redmana"), c.redAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Results, DrawnSkill,
    ::testing::Values(
        ResultCase{"NewSkillIsOwned", 1017, false, 1000, 1000, kRedBefore, nullptr, 4, false},
        // Normal attacks are not in the book: owned, but nothing waits there.
        ResultCase{"NewNormalAttackIsOwned", 1002, false, 1000, 1000, kRedBefore, nullptr, 4, false},
        ResultCase{"Class1Duplicate", 1100, true, 1000, 11000, kRedBefore, "已獲得\n轉換為<color=blue>10000</color>瑪娜",
                   5, true},
        ResultCase{"Class2Duplicate", 1012, true, 1000, 21000, kRedBefore,
                   "已獲得\n轉換為<color=blue>20000</color>瑪娜", 5, true},
        ResultCase{"Class3Duplicate", 1121, true, 1000, 51000, kRedBefore + 2000,
                   "已獲得\n轉換為<color=blue>50000</color>瑪娜\n<color=red>2000</color>紅晶", 5, true},
        ResultCase{"Class4Duplicate", 1002, true, 1000, 51000, kRedBefore + 5000,
                   "已獲得\n轉換為<color=blue>50000</color>瑪娜\n<color=red>5000</color>紅晶", 5, true},
        ResultCase{"Class5Duplicate", 1018, true, 1000, 101000, kRedBefore + 10000,
                   "已獲得\n轉換為<color=blue>100000</color>瑪娜\n<color=red>10000</color>紅晶", 5, true},
        ResultCase{"Class5DuplicateStopsAtTheCurrencyCap", 1146, true, 999'950'000, 999'999'999, kRedBefore + 10000,
                   "已獲得\n轉換為<color=blue>100000</color>瑪娜\n<color=red>10000</color>紅晶", 5, true,
                   1'000'050'000},
        // The starting normal attack belongs to no class: nothing gained, its own description stays.
        ResultCase{"DuplicateOfTheFirstAttack", 1000, true, 1000, 1000, kRedBefore, nullptr, 5, true},
        ResultCase{"IdOutsideTheCountedSkills", kStray.magicId, false, 1000, 1000, kRedBefore, nullptr, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
