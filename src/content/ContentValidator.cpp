#include "content/ContentValidator.h"

#include <algorithm>
#include <map>
#include <set>

#include "content/DrawTiers.h"
#include "content/GameContent.h"
#include "content/MagicClass.h"
#include "content/PictureChecker.h"

namespace {

// Both ends belong to the range, so {1000, 1002} holds three ids; the loops and comparisons below
// all use <= on last.
struct IdRange {
    int first, last;
};

// The skills the inventory counts, by kind and element.
struct SkillBlock {
    IdRange ids;
    magicSlot kind;
    magicState element;  // only checked for normal attacks and actives
};
// The blocks must not overlap, since the lookup takes the first that fits. Id 1012 falls in 1009
// to 1018 and so must be a 主動 skill of 火, while 1060 lies in the gap between 1057 and 1100 and is
// refused. Widening a range also demands a record for each id added.
constexpr SkillBlock kSkillBlocks[] = {
    {{1000, 1002}, magicSlot::普攻, magicState::無}, {{1003, 1008}, magicSlot::主動, magicState::無},
    {{1009, 1018}, magicSlot::主動, magicState::火}, {{1019, 1026}, magicSlot::主動, magicState::水},
    {{1027, 1035}, magicSlot::主動, magicState::風}, {{1036, 1042}, magicSlot::主動, magicState::土},
    {{1043, 1050}, magicSlot::主動, magicState::光}, {{1051, 1057}, magicSlot::主動, magicState::暗},
    {{1100, 1146}, magicSlot::被動, magicState::無},
};
// Each number in these ranges needs a record: 30 in the first and 5 in the second.
constexpr IdRange kMaterialRanges[] = {{1200, 1229}, {1300, 1304}};

// Which element pool holds which element's actives.
constexpr std::pair<DrawPool, magicState> kElementPools[] = {
    {DrawPool::fire, magicState::火}, {DrawPool::water, magicState::水}, {DrawPool::wind, magicState::風},
    {DrawPool::sand, magicState::土}, {DrawPool::light, magicState::光}, {DrawPool::dark, magicState::暗},
};

// Sets 0 to 6 are held to the region rules and set 7 to the boss rules; sets 8 and 9 come under
// neither, only under the keeper names below.
constexpr int kRegionSets = 7, kBossSet = 7;
// Each pair is a set's index and an enemyName that must occur in it, compared as exact text. The
// index is used directly on enemySets, so it must stay below kEnemySets.
constexpr std::pair<int, const char*> kKeepers[] = {
    {8, EnemyCreate::kSeniorElementKeeper}, {8, EnemyCreate::kJuniorElementKeeper},
    {9, EnemyCreate::kSeniorCrystalKeeper}, {9, EnemyCreate::kJuniorCrystalKeeper},
};

// Pictures the screens show whatever the data says: the looks, the element icons, the backdrops, the world map, the soul
// frames, the crafting room, its circle and the crystals' icon, the local advert's promotion.
constexpr const char* kScreenArt[] = {
    "art/player/player_male_portrait.svg", "art/player/player_female_portrait.svg",
    "art/player/player_male_figure.svg",   "art/player/player_female_figure.svg",
    "art/elements/none.svg",  "art/elements/fire.svg",  "art/elements/water.svg", "art/elements/wind.svg",
    "art/elements/earth.svg", "art/elements/light.svg", "art/elements/dark.svg",
    "art/ui/title_backdrop.svg", "art/ui/home_backdrop.svg", "art/ui/story_backdrop.svg",
    "art/ui/icon_bluemana.svg",  "art/ui/icon_redmana.svg",  "art/ui/icon.svg",    "art/ui/bubble.svg",
    "art/map/world.svg",         "art/map/view_frame.svg",   "art/map/highlight.svg",   "art/map/lock.svg",
    "art/map/place_snow.svg",    "art/map/place_cave.svg",   "art/map/place_forest.svg", "art/map/place_plain.svg",
    "art/map/place_desert.svg",  "art/map/place_swamp.svg",  "art/map/place_river.svg", "art/map/place_tree.svg",
    "art/map/tower_sky.svg",     "art/map/tower_ground.svg",
    "art/souls/frame_empty.svg", "art/souls/frame_common.svg", "art/souls/frame_good.svg",
    "art/souls/frame_rare.svg",  "art/souls/frame_legendary.svg", "art/souls/frame_mythic.svg",
    "art/souls/lock.svg",        "art/story/world_tree.svg",
    "art/crafting/backdrop.svg", "art/crafting/circle.svg", "art/crafting/crystal.svg",
};

// Joins a label to a reason, so that a fault reads: materials.json: number 1204: field "Rare":
// must be 1 to 5.
std::string Quote(const char* field) { return std::string(": field \"") + field + "\": "; }

std::string SkillLabel(const MagicMaterial& s) { return "skills.json: magicId " + std::to_string(s.magicId); }

bool IsElement(enemyState e) { return e != enemyState::無 && e != enemyState::BOSS; }

// A picture the data names: `where` is the fault's start up to the field.
void CheckPicture(PictureChecker& pictures, const std::string& where, const std::string& picture,
                  std::vector<std::string>& faults) {
    // The text of the fault comes from the verdict, so this only puts the place in front of it;
    // where must already end with the field and its colon, as Quote leaves it.
    const PictureChecker::Verdict verdict = pictures.Check(picture);
    if (verdict != PictureChecker::Verdict::Fine) faults.push_back(where + PictureChecker::Fault(verdict, picture));
}

}  // namespace

void ContentValidator::Check(const GameContent& content, PictureChecker& pictures, std::vector<std::string>& faults) {
    CheckSkills(content, faults);
    CheckMaterials(content, faults);
    CheckEnemies(content, pictures, faults);
    CheckPools(content, faults);
    CheckScreenArt(pictures, faults);
}

// These pictures belong to no entry, so the fault names the path alone, and one wording serves for
// whatever verdict is not Fine.
void ContentValidator::CheckScreenArt(PictureChecker& pictures, std::vector<std::string>& faults) {
    for (const char* picture : kScreenArt)
        if (pictures.Check(picture) != PictureChecker::Verdict::Fine)
            faults.push_back(std::string("art: picture ") + picture + " is missing or draws nothing");
}

void ContentValidator::CheckSkills(const GameContent& content, std::vector<std::string>& faults) {
    // Filled by the first loop and read by the last. A record of the wrong kind or element still
    // counts as present, so it is not reported as missing too.
    std::set<int> seen;
    for (const MagicMaterial& skill : content.skills) {
        seen.insert(skill.magicId);
        auto block = std::find_if(std::begin(kSkillBlocks), std::end(kSkillBlocks), [&](const SkillBlock& b) {
            return skill.magicId >= b.ids.first && skill.magicId <= b.ids.last;
        });
        // Without a block there is no kind or element to compare with, and block must not be
        // dereferenced, so the record gets this one fault and is left.
        if (block == std::end(kSkillBlocks)) {
            faults.push_back(SkillLabel(skill) + Quote("magicId") + "not a skill the inventory counts");
            continue;
        }
        if (skill.slotState != block->kind)
            faults.push_back(SkillLabel(skill) + Quote("slotState") + "expected " +
                             std::string(magicSlotName(block->kind)) + " for this id");
        // A passive may carry any element: the 無 in its row of the table is not compared.
        if (block->kind != magicSlot::被動 && skill.mState != block->element)
            faults.push_back(SkillLabel(skill) + Quote("mState") + "expected " +
                             std::string(magicStateName(block->element)) + " for this id");
    }
    // Goes from the table back to the records to find gaps: with 1018 absent, the other fire
    // skills pass above and only this loop reports it.
    for (const SkillBlock& block : kSkillBlocks)
        for (int id = block.ids.first; id <= block.ids.last; ++id)
            if (!seen.count(id)) faults.push_back("skills.json: no entry for magicId " + std::to_string(id));
}

void ContentValidator::CheckMaterials(const GameContent& content, std::vector<std::string>& faults) {
    // Counts the records for each number; looking up an absent number below yields 0, which is
    // what marks it as missing.
    std::map<int, int> count;
    for (const CompoundMaterial& m : content.materials) {
        const std::string label = "materials.json: number " + std::to_string(m.number);
        bool counted = std::any_of(std::begin(kMaterialRanges), std::end(kMaterialRanges),
                                   [&](const IdRange& r) { return m.number >= r.first && m.number <= r.last; });
        if (!counted) faults.push_back(label + Quote("number") + "not a material the inventory counts");
        // Tested apart from the number, so one record can give both faults.
        if (m.Rare < 1 || m.Rare > 5) faults.push_back(label + Quote("Rare") + "must be 1 to 5");
        ++count[m.number];
    }
    for (const IdRange& range : kMaterialRanges)
        for (int n = range.first; n <= range.last; ++n)
            if (!count[n]) faults.push_back("materials.json: no entry for number " + std::to_string(n));
}

void ContentValidator::CheckEnemies(const GameContent& content, PictureChecker& pictures,
                                    std::vector<std::string>& faults) {
    // Everything after this indexes enemySets by fixed positions up to 9, so a wrong count has to
    // end the check here. The fault texts spell out 10 and 0 to 9, and must change along with
    // kEnemySets.
    if (static_cast<int>(content.enemySets.size()) != GameContent::kEnemySets) {
        faults.push_back("enemies.json: field \"sets\": needs exactly 10 sets, has " +
                         std::to_string(content.enemySets.size()));
        return;
    }
    for (int s = 0; s < GameContent::kEnemySets; ++s) {
        const EnemySet& set = content.enemySets[static_cast<std::size_t>(s)];
        const std::string where = "enemies.json: set " + std::to_string(s) + " (" + set.name + ")";
        // The other rules go by position, not by id, so the two have to agree: a set with id 4 at
        // position 3 is reported.
        if (set.id != s) faults.push_back(where + Quote("id") + "sets must be numbered 0 to 9 in order");
        if (set.templates.empty()) faults.push_back(where + Quote("templates") + "has no template");
        for (std::size_t i = 0; i < set.templates.size(); ++i) {
            const EnemyCreate& t = set.templates[i];
            const std::string label = where + ": entry " + std::to_string(i) + " (enemyName " + t.enemyName + ")";
            // Which rules a template meets depends on its set's position alone. In set 2 a HardId
            // of 5 is a fault; in set 7 it must be 9 to 12; in sets 8 and 9 neither HardId nor
            // myState is looked at.
            if (s < kRegionSets) {
                if (t.HardId < 1 || t.HardId > 4) faults.push_back(label + Quote("HardId") + "a region enemy needs 1 to 4");
                if (!IsElement(t.myState))
                    faults.push_back(label + Quote("myState") + "a region enemy needs one of the six elements");
            } else if (s == kBossSet) {
                if (t.myState != enemyState::BOSS) faults.push_back(label + Quote("myState") + "a boss needs BOSS");
                if (t.HardId < 9 || t.HardId > 12) faults.push_back(label + Quote("HardId") + "a boss needs 9 to 12");
            }
            CheckPicture(pictures, label + Quote("enemyPic"), t.enemyPic, faults);
        }
        CheckPicture(pictures, where + Quote("arenaPic"), set.arenaPic, faults);
    }
    // Runs after the count check, which guarantees that sets 8 and 9 exist. Each keeper is sought
    // by itself, so a set lacking both gives two faults.
    for (const auto& keeper : kKeepers) {
        const int s = keeper.first;
        const char* name = keeper.second;   // not a structured binding: clang 14 lets no lambda capture one
        const EnemySet& set = content.enemySets[static_cast<std::size_t>(s)];
        bool found = std::any_of(set.templates.begin(), set.templates.end(),
                                 [keeper = name](const EnemyCreate& t) { return t.enemyName == keeper; });
        if (!found)
            faults.push_back("enemies.json: set " + std::to_string(s) + " (" + set.name + "): no template named " + name);
    }
}

// Works in three passes: length and class order for each named pool, then kind and element for the
// element pools, then exact tier places for the passive pool.
void ContentValidator::CheckPools(const GameContent& content, std::vector<std::string>& faults) {
    for (const auto& [pool, poolName] : kDrawPoolNames) {
        const std::vector<int>& ids = content.PoolIds(pool);
        const std::string where = "pools.json: pool \"" + std::string(poolName) + "\"";
        if (static_cast<int>(ids.size()) < DrawTiers::MinimumSize(pool))
            faults.push_back(where + ": holds " + std::to_string(ids.size()) + " entries, needs at least " +
                             std::to_string(DrawTiers::MinimumSize(pool)));
        // The highest class met so far in this pool; starting at 0 lets the first entry be of
        // class 1 or above.
        int previousClass = 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::string label = where + ": entry " + std::to_string(i);
            const MagicMaterial* skill = content.FindSkill(ids[i]);
            // An unknown id has no class to compare, so it leaves previousClass as it was and the
            // next entry is measured against the one before it.
            if (!skill) {
                faults.push_back(label + ": no skill " + std::to_string(ids[i]));
                continue;
            }
            const int magicClass = MagicClass::Of(skill->magicId);
            if (magicClass < previousClass)
                faults.push_back(label + ": skill " + std::to_string(skill->magicId) + " is class " +
                                 std::to_string(magicClass) + ", after class " + std::to_string(previousClass) +
                                 " (pools go in tier order)");
            // Keeping the maximum means one early high class does not hide what follows: for
            // classes 1, 3, 2, 2 both entries of class 2 are reported, each as coming after class
            // 3.
            previousClass = std::max(previousClass, magicClass);
        }
    }
    for (const auto& [pool, element] : kElementPools)
        for (std::size_t i = 0; i < content.PoolIds(pool).size(); ++i) {
            const MagicMaterial* skill = content.FindSkill(content.PoolIds(pool)[i]);
            // A null skill is passed over because the loop above has reported it. Both kind and
            // element must fit, so skill 1005, an active of 無, fits none of these six pools.
            if (skill && (skill->slotState != magicSlot::主動 || skill->mState != element))
                faults.push_back("pools.json: pool \"" + std::string(DrawPoolName(pool)) + "\": entry " +
                                 std::to_string(i) + ": skill " + std::to_string(skill->magicId) + " is not a " +
                                 std::string(magicStateName(element)) + " active skill");
        }
    // The passive pool's class blocks are exactly its tier ranges.
    const std::vector<int>& passive = content.PoolIds(DrawPool::passive);
    // Rising order alone does not fix where one class ends and the next begins. If tier 1 covered
    // entries 0 to 9, a class 2 skill at entry 9 would be in order yet lie in the wrong tier, and
    // this pass reports it.
    for (int tier = 1; tier <= DrawTiers::kTiers; ++tier) {
        DrawTiers::Range range = DrawTiers::Of(DrawPool::passive, tier);
        // The size test keeps a pool that is too short from being read past its end; its length is
        // reported by the minimum size check.
        for (int i = range.first; i <= range.last && i < static_cast<int>(passive.size()); ++i)
            if (MagicClass::Of(passive[static_cast<std::size_t>(i)]) != tier)
                faults.push_back("pools.json: pool \"passive\": entry " + std::to_string(i) + ": skill " +
                                 std::to_string(passive[static_cast<std::size_t>(i)]) + " is class " +
                                 std::to_string(MagicClass::Of(passive[static_cast<std::size_t>(i)])) +
                                 ", tier " + std::to_string(tier) + " needs class " + std::to_string(tier));
    }
}
