#pragma once
#include "engine/Geometry.h"

namespace engine {
class Control;
class Scene;
}  // namespace engine
class TrainningSystem;

// The training panel of the home screen: a title, a close button and one row
// per training kind (its level and gain per 30 seconds, what the next level
// would pay, three buy buttons for 1, 10 and 50 levels with their prices), the
// rows in a view that scrolls when the panel is too short for all of them at
// the smallest text size. It builds the controls, creates the
// training component on the screen and binds the two. The component pays out
// every 30 seconds while the screen is open, whether the panel is shown or
// not; the panel stays hidden until the caller shows it, and showing it
// redraws the prices and usable buttons for the current balance.
class TrainingPanel {
public:
    // What the caller keeps: the panel (`train/panel`) to show and hide, and the training component.
    struct Handles {
        engine::Control& panel;
        TrainningSystem& system;
    };

    // Lays the panel into `area` of `parent` (680 x 960 logical pixels or more reads well; the home
    // screen uses {20, 132, 680, 1000}, under its currency chips). Build it after the home screen's own
    // controls, so that it lies over them.
    static Handles Build(engine::Scene& scene, engine::Control& parent, engine::Rect area);
};
