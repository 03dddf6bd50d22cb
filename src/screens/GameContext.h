#pragma once

namespace engine {
class Engine;
}
class GameContent;

// What every screen builder is given: the engine and the loaded content.
struct GameContext {
    engine::Engine& engine;
    const GameContent& content;
};
