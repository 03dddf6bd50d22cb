#include <gtest/gtest.h>

#include <string>

#include "content/MagicMaterial.h"
#include "equipment/SkillFigures.h"

namespace {

struct FiguresCase {
    const char* name;
    MagicMaterial skill;
    const char* line;
};

void PrintTo(const FiguresCase& c, std::ostream* os) { *os << c.name; }

MagicMaterial Skill(magicSlot kind, float mana, float percent, float power) {
    MagicMaterial skill;
    skill.slotState = kind;
    skill.DesMana = mana;
    skill.DesManaPercent = percent;
    skill.Power = power;
    return skill;
}

class SkillFiguresLine : public ::testing::TestWithParam<FiguresCase> {};

TEST_P(SkillFiguresLine, NamesTheCostAsTheBattleChargesItAndThePower) {
    EXPECT_EQ(SkillFigures::Line(GetParam().skill), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    SkillFigures, SkillFiguresLine,
    ::testing::Values(FiguresCase{"FlatAndShareOfTheMaximum", Skill(magicSlot::主動, 10, 4, 45), "MP 10＋上限4% ／ 威力 45"},
                      FiguresCase{"FlatOnly", Skill(magicSlot::主動, 30, 0, 120), "MP 30 ／ 威力 120"},
                      FiguresCase{"Fractions", Skill(magicSlot::主動, 2.5f, 1.5f, 12.5f), "MP 2.5＋上限1.5% ／ 威力 12.5"},
                      FiguresCase{"NormalAttack", Skill(magicSlot::普攻, 1, 0, 10), "MP 1 ／ 威力 10"},
                      FiguresCase{"Passive", Skill(magicSlot::被動, 0, 0, 0), "不消耗MP ／ 裝備即生效"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
