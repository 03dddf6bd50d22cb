#pragma once

namespace engine {

// A screen being loaded in the background: its progress runs from 0 to 0.9
// while it is built and prepared, and reaches 1 when the engine switches to it.
struct SceneLoad {
    int sceneNumber = 0;
    float progress = 0;
    bool isDone = false;
};

}  // namespace engine
