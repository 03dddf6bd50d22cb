#pragma once

struct GameContext;

// Registers every screen's builder with the engine by its number, and keeps the back key's navigation.
class Screens {
public:
    static void RegisterAll(const GameContext& context);
};
