#pragma once
#include "engine/Component.h"

namespace engine {
class WriterAudio;
}

// The story screen's link between the effects switch and the story writer's
// typing sound: the typing sounds exactly while effects are not switched off.
// The screen hands it its typing sound, which the screen owns.
class quill_soundController : public engine::Component {
public:
    explicit quill_soundController(engine::WriterAudio& writer) : wa(writer) {}

    engine::WriterAudio& wa;

    // Sets the typing sound by the switch.
    void OnOpen() override { CheckAudio(); }
    // Enables the typing sound exactly when Sfx_on is not 1.
    void CheckAudio();
};
