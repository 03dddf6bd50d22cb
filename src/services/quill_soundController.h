#pragma once
#include "engine/Component.h"

namespace engine {
class WriterAudio;
}

// The story screen's link between the effects switch and the story writer's
// typing sound: the typing sounds exactly while effects are not switched off.
class quill_soundController : public engine::Component {
public:
    engine::WriterAudio* wa = nullptr;

    // Finds the screen's typing sound and sets it by the switch.
    void OnOpen() override;
    // Enables the typing sound exactly when Sfx_on is not 1.
    void CheckAudio();
};
