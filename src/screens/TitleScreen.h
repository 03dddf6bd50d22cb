#pragma once

namespace engine {
class Scene;
}
struct GameContext;

// Screen 0: the title with its way in behind the version check (and the
// update panel when the versions differ), the settings panel with the two
// sound toggles, the feedback panel, the link to another game and the question
// whether to leave the game, which the back key opens. The first screen also
// creates the long-lived records.
class TitleScreen {
public:
    static constexpr int kNumber = 0;
    static void Build(engine::Scene& scene, const GameContext& context);
};
