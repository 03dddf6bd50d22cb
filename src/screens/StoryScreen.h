#pragma once

namespace engine {
class Scene;
}
struct GameContext;

// Screen 1: the story. The story flowchart (content/story/story.json) talks in
// a dialogue box over the backdrop, with a skip button; its chapters show the
// character creation panel (name, look, the free roll of the six attributes
// and their limit-release levels bought with red crystals). The StorySc
// controller chooses the chapter and offers the flowchart its operations.
class StoryScreen {
public:
    static constexpr int kNumber = 1;
    static void Build(engine::Scene& scene, const GameContext& context);
};
