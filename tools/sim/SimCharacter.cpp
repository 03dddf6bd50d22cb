/*
 * Keeps parsed save files in memory and writes them into the live records before each run. Load
 * fills the optionals and Apply only reads them; an empty one selects the new game's values for
 * that record alone, so a saved player can be combined with new materials.
 */
#include "SimCharacter.h"

#include <array>
#include <utility>

#include "engine/DataFolder.h"
#include "engine/Random.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/Soul_system.h"

namespace {

constexpr int kFirstNormalAttack = 1000;

}  // namespace

std::optional<std::string> SimCharacter::Load(const std::string& dataDir) {
    if (dataDir.empty()) return std::nullopt;
    const engine::DataFolder folder(dataDir);
    const std::array<std::pair<const char*, std::optional<engine::JsonObject>*>, 3> files{
        {{PlayerSys::kFileName, &player_}, {Player_materials::kFileName, &materials_}, {Soul_system::kFileName, &soul_}}};
    for (const auto& [name, target] : files) {
        const std::optional<std::string> text = folder.ReadText(name);
        if (!text) continue;
        *target = engine::Json::Parse(*text);
        if (!*target) return folder.PathOf(name) + " is not valid JSON";
    }
    return std::nullopt;
}

void SimCharacter::Apply(PlayerSys& ps, Player_materials& pmat, Soul_system& soul, engine::Random& random) const {
    if (player_) {
        ps.FromJson(*player_);
        ps.PlayerStateControlLimit();
    } else {
        ps.SetStartingValues();
        RollLevelOne(ps, random);
    }

    // The same record objects serve run after run, so what the last run left in these pointers is
    // cleared before the new contents are read.
    pmat.magic_A = pmat.magic_B = pmat.magic_C = nullptr;
    pmat.FromJson(materials_ ? *materials_ : engine::JsonObject::object());
    if (!materials_) pmat.M(kFirstNormalAttack) = 1;
    pmat.SetMagicMaterials();

    soul.FromJson(soul_ ? *soul_ : engine::JsonObject::object());
}

void SimCharacter::RollLevelOne(PlayerSys& ps, engine::Random& random) {
    // Range leaves out its upper bound: at level 1 Hp gets Range(60, 115), hence 60..114.
    // Reordering the six draws would change the character a given seed yields.
    constexpr int level = 1;
    ps.Hp = random.Range(10 * level + 50, 15 * level + 100);
    ps.Mp = random.Range(10 * level + 40, 15 * level + 70);
    for (std::int32_t* attribute : {&ps.Stamina, &ps.Speed, &ps.Power, &ps.Luk})
        *attribute = random.Range(2 * level + 5, 4 * level + 15);
}
