#pragma once
#include <optional>
#include <string>

#include "engine/Json.h"

namespace engine {
class Random;
}
class PlayerSys;
class Player_materials;
class Soul_system;

// The character every simulated run starts from: the three records as a data
// folder's save files hold them, or a new game's records whose attributes are
// rolled afresh each run as the character creation rolls them at level 1. It
// owns copies of the file contents; the data folder itself is never written.
class SimCharacter {
public:
    // Reads the three save files of `dataDir`; an empty folder name means a new game.
    // Returns an error message when a file exists but is not valid JSON.
    std::optional<std::string> Load(const std::string& dataDir);

    // Puts the records back to the starting character before a run.
    void Apply(PlayerSys& ps, Player_materials& pmat, Soul_system& soul, engine::Random& random) const;

private:
    // The character creation's level-1 rolls: HP 60..114, MP 50..84, the other four 7..18.
    static void RollLevelOne(PlayerSys& ps, engine::Random& random);

    std::optional<engine::JsonObject> player_;
    std::optional<engine::JsonObject> materials_;
    std::optional<engine::JsonObject> soul_;
};
