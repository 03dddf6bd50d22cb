#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "MemoryFileCalls.h"
#include "SimCharacter.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/RandomGenerator.h"
#include "engine/SilentAudioDevice.h"
#include "screens/GameContext.h"

class BattleManager;
class GameContent;
class PlayerSys;
class Player_materials;
class Soul_system;

// Plays explorations headless to measure the game's balance. It owns a whole
// engine on the virtual clock (silent audio, a data folder in memory, seeded
// random numbers), the three records kept alive across runs and reset to the
// starting character before each, and the real battle screen opened anew for
// every run. A simple player starts each run from the world map and presses the
// buttons whenever the turn waits for them.
class BalanceSimulator {
public:
    struct Run {
        bool won = false;
        bool stalemate = false;
        int turns = 0;        // player actions
        int battlesWon = 0;
        double mana = 0;      // blue mana gathered, before the luck bonus
        double damage = 0;
        double hpLeft = 0;    // the player's HP when the run ended
        double hpMax = 0;
        double seconds = 0;   // on the virtual clock, from the tap that started the run to its result
        std::string refused;  // why the map did not offer the run; empty when it ran
    };

    // `contentDir` holds the pictures and sounds; the records' saves during the runs stay in memory.
    BalanceSimulator(const GameContent& content, const std::string& contentDir, SimCharacter character,
                     std::uint32_t seed);
    ~BalanceSimulator();

    // One exploration of template `templateIndex` of enemy set `set`, stopped after `maxSeconds` on the virtual clock.
    Run Explore(int set, int templateIndex, double maxSeconds);

private:
    static constexpr float kFrame = 1.0f / 60;

    // Starts the run as a player would; the reason when the screen does not offer it.
    std::optional<std::string> Start(BattleManager& manager, int set, int templateIndex);
    // Presses a button if the player's turn is waiting for one; true when it did.
    bool PlayTurn(BattleManager& manager);
    bool Finished(const BattleManager& manager) const;
    void Frames(double seconds);

    const GameContent& content_;
    SimCharacter character_;
    engine::Log log_;
    std::string folder_;
    MemoryFileCalls memoryCalls_;
    engine::DataFolder data_;
    engine::RandomGenerator random_;
    engine::LocalClock clock_;
    engine::SilentAudioDevice audio_{false};  // no one listens: nothing is synthesized
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<GameContext> context_;
    PlayerSys* ps_ = nullptr;
    Player_materials* pmat_ = nullptr;
    Soul_system* soul_ = nullptr;
};
