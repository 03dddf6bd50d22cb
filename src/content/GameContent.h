#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/CompoundMaterial.h"
#include "content/DrawPool.h"
#include "content/EnemySet.h"
#include "content/GameSettings.h"
#include "content/MagicMaterial.h"
#include "engine/FlowchartData.h"

// The game's read-only data, loaded and checked once at start: the skills,
// the crafting materials, the ten enemy sets, the seven draw pools (held
// as skill ids), the screens' story flowcharts and the deployment's settings. It owns the records; the rest of the game holds pointers into
// it, so it lives for the whole run and is never changed after loading.
class GameContent {
public:
    static constexpr int kEnemySets = 10;

    std::vector<MagicMaterial> skills;
    std::vector<CompoundMaterial> materials;
    std::vector<EnemySet> enemySets;                 // ids 0..9 in order
    std::array<std::vector<int>, 7> pools;           // by DrawPool
    GameSettings settings;
    // The story flowcharts by file name ("story.json"), shared with the screens' runners. A start that
    // found a file's bytes already checked keeps its text in unreadStory instead, read at the first Story().
    mutable std::map<std::string, std::shared_ptr<const engine::FlowchartData>, std::less<>> story;
    mutable std::map<std::string, std::string, std::less<>> unreadStory;

    // Every skill record, in file order (ascending id).
    std::vector<const MagicMaterial*> SkillList() const;
    // The skill with that id, or none.
    const MagicMaterial* FindSkill(int magicId) const;
    const CompoundMaterial* FindMaterial(int number) const;
    // The records of a draw pool, in pool order.
    std::vector<const MagicMaterial*> Pool(DrawPool pool) const;
    const std::vector<int>& PoolIds(DrawPool pool) const { return pools[static_cast<std::size_t>(pool)]; }
    // The flowchart of a story file, or none.
    std::shared_ptr<const engine::FlowchartData> Story(std::string_view file) const;
};
