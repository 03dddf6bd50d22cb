#pragma once

namespace engine {
class Scene;
}
struct GameContext;

// Screen 2: the home hub with the character's name, attributes and currencies.
class HomeScreen {
public:
    static constexpr int kNumber = 2;
    static void Build(engine::Scene& scene, const GameContext& context);
};
