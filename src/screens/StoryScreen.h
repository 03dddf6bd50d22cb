#pragma once

namespace engine {
class Scene;
}
struct GameContext;

// Screen 1: the story. Until the chapters arrive it shows that this is the
// story screen and offers the way home.
class StoryScreen {
public:
    static constexpr int kNumber = 1;
    static void Build(engine::Scene& scene, const GameContext& context);
};
