#pragma once

namespace engine {
class Scene;
}
struct GameContext;

// Screen 3: explorations. The top of the screen holds the world map, the way
// into an exploration (see WorldMapView), and during a run the place being
// fought (see RegionScene); below it the battle panel
// with the enemy, the player, the battle log and the four action buttons, and
// over everything the result panel at a run's end.
class BattleScreen {
public:
    static constexpr int kNumber = 3;
    static void Build(engine::Scene& scene, const GameContext& context);
};
