#pragma once
#include "engine/Component.h"

namespace engine {
class Label;
}

// The status bar the screens other than home carry: both currencies and the
// calendar period (where the screen shows it), filled from the player record when the screen opens. It
// holds the bar's three labels; the screen owns them.
class UI_adapter : public engine::Component {
public:
    void OnOpen() override { Refresh(); }
    // Fills the labels from the record again (the crafting screen does after every draw).
    void Refresh();

    engine::Label* T_bluemana = nullptr;
    engine::Label* T_redmana = nullptr;
    // Shows periods 1 to 15; at 0 the screen's own text stands.
    engine::Label* timeSet = nullptr;
};
