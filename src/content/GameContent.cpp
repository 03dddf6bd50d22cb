#include "content/GameContent.h"

std::vector<const MagicMaterial*> GameContent::SkillList() const {
    std::vector<const MagicMaterial*> list;
    list.reserve(skills.size());
    for (const MagicMaterial& skill : skills) list.push_back(&skill);
    return list;
}

const MagicMaterial* GameContent::FindSkill(int magicId) const {
    for (const MagicMaterial& skill : skills)
        if (skill.magicId == magicId) return &skill;
    return nullptr;
}
