#pragma once
#include "engine/Component.h"

namespace engine {
class Control;
}

// Sits on the character figure of the home screen: a tap on the figure makes
// the screen's Player_dialog change its line. It holds nothing; the figure's
// tap hook is bound to it for the screen's life.
class PlayerTouch : public engine::Component {
public:
    explicit PlayerTouch(engine::Control& figure);

    // The figure was tapped.
    void OnMouseDown();
};
