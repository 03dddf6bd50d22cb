#pragma once
#include "engine/Component.h"

namespace engine {
class Control;
}

// The result panel's own component. The panel stays hidden, so its controls
// cannot be tapped, until its animator's "show" trigger enters the opening
// clip, whose first event calls the operation bound here to show it. Holds a
// reference to the panel it opens.
class BattleResultPanel : public engine::Component {
public:
    static constexpr const char* kOpenOperation = "OpenResultPanel";

    explicit BattleResultPanel(engine::Control& panel);

private:
    engine::Control& panel_;
};
