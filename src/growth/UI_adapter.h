#pragma once
#include "engine/Component.h"

namespace engine {
class Control;
class Label;
}  // namespace engine

// The status bar's labels: both currencies and, where the screen shows it, the calendar period.
struct UI_adapterView {
    engine::Label& T_bluemana;
    engine::Label& T_redmana;
    // Optional: the period label, on the screens that show one (null elsewhere).
    engine::Label* timeSet;

    // "status/bluemana", "status/redmana" and, if there, "status/time" under `root`; throws
    // std::logic_error naming a missing currency label.
    static UI_adapterView Bind(engine::Control& root);
};

// The status bar the screens other than home carry: both currencies and the
// calendar period (where the screen shows it), filled from the player record when the screen opens. It
// drives the bar's view; the screen owns the labels.
class UI_adapter : public engine::Component {
public:
    explicit UI_adapter(const UI_adapterView& view) : view(view) {}

    void OnOpen() override { Refresh(); }
    // Fills the labels from the record again (the crafting screen does after every draw).
    void Refresh();

    // The period label shows periods 1 to 15; at 0 the screen's own text stands.
    const UI_adapterView view;
};
