#pragma once
#include "engine/Geometry.h"

namespace engine {
class Control;
class Scene;
}  // namespace engine
class Soul_adapter;

// The soul panel, a card over the home screen: the three soul slots (each its
// tier frame, lock picture, state text `soul/slot-N`, unlock offer
// `soul/unlock-N` and the blue-mana and red-crystal dice `soul/blue-N` and
// `soul/red-N`, captioned with their prices), a table of what each die's
// grades give and how often, and `soul/close`. It builds the controls,
// creates the soul screen's controller Soul_adapter on the screen with the
// scene data (captions, tier colours and frames) and binds the two. The card
// stays hidden until the caller shows it; every showing refreshes it from the
// records, and the close button hides it again.
class SoulPanel {
public:
    // What the caller keeps: the card (`soul/panel`) to show and hide, and its controller.
    struct Handles {
        engine::Control& panel;
        Soul_adapter& adapter;
    };

    // Lays the card into `area` of `parent` (660 x 1000 logical pixels or more reads well).
    static Handles Build(engine::Scene& scene, engine::Control& parent, engine::Rect area);
};
