#include "equipment/SkillFigures.h"

#include "battle/BattleText.h"
#include "content/MagicMaterial.h"

namespace {

// A strike pays the flat cost and a share of the battle's maximum MP ("上限"), as the battle charges it.
std::string Cost(const MagicMaterial& skill) {
    std::string cost = "MP " + BattleText::Shortest(skill.DesMana);
    if (skill.DesManaPercent != 0) cost += "＋上限" + BattleText::Shortest(skill.DesManaPercent) + "%";
    return cost;
}

}  // namespace

std::string SkillFigures::Line(const MagicMaterial& skill) {
    // A passive acts by being equipped; its amount is worded in its description.
    if (skill.slotState == magicSlot::被動) return "不消耗MP ／ 裝備即生效";
    return Cost(skill) + " ／ 威力 " + BattleText::Shortest(skill.Power);
}
