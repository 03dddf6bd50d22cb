#pragma once

namespace engine {
class Engine;
}
class GameContent;
class PlayerSys;
class Player_materials;
class Soul_system;

// What every screen builder is given: the engine, the loaded content and the run's three records.
// The engine keeps the records (the title screen keeps them on a first start; a test's host or the
// simulator before its first screen); a builder takes them here and hands them to its parts, so no
// part searches the engine for a record.
struct GameContext {
    engine::Engine& engine;
    const GameContent& content;

    // Each throws std::logic_error when the record is not kept yet: a screen that needs it does not open.
    PlayerSys& Player() const;
    Player_materials& Materials() const;
    Soul_system& Souls() const;
};
