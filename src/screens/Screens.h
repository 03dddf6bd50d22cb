#pragma once

struct GameContext;

// Registers every screen's builder with the engine by its number.
class Screens {
public:
    static void RegisterAll(const GameContext& context);
};
