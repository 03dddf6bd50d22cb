#pragma once

namespace engine {
class Scene;
}
struct GameContext;

// Screen 4: crafting. Two material slots over the crafting circle, the single
// and ten-draw controls, the rates panel and the skip switch, and the grid of
// the 35 materials grouped by element (a row per element and one of crystals,
// grades R1 to R5 left to right); a run's results are shown one by one over
// the screen, then listed after a ten-draw run. The player's portrait and both
// currencies sit in the top bar with the way home.
class CraftingScreen {
public:
    static constexpr int kNumber = 4;
    static void Build(engine::Scene& scene, const GameContext& context);
};
