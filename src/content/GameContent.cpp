#include "content/GameContent.h"

#include "content/StoryLoader.h"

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

const CompoundMaterial* GameContent::FindMaterial(int number) const {
    for (const CompoundMaterial& material : materials)
        if (material.number == number) return &material;
    return nullptr;
}

std::vector<const MagicMaterial*> GameContent::Pool(DrawPool pool) const {
    std::vector<const MagicMaterial*> records;
    // An id without a skill is dropped, so the result can be shorter than PoolIds and its
    // positions shift.
    for (int id : PoolIds(pool))
        if (const MagicMaterial* skill = FindSkill(id)) records.push_back(skill);
    return records;
}

std::shared_ptr<const engine::FlowchartData> GameContent::Story(std::string_view file) const {
    if (auto it = story.find(file); it != story.end()) return it->second;
    auto unread = unreadStory.find(file);
    if (unread == unreadStory.end()) return nullptr;
    // Bytes a start read whole before, read as a start reads them: no fault can come of it.
    StoryLoader::Result read = StoryLoader::ReadText(file, unread->second, StoryLoader::Texts::Unmeasured);
    unreadStory.erase(unread);
    return story.emplace(std::string(file), std::move(read.data)).first->second;
}
