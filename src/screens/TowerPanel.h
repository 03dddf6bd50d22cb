#pragma once
#include <functional>

#include "engine/Geometry.h"

namespace engine {
class Control;
class Scene;
}  // namespace engine
class TowerAttemptTimer;

// One tower's card: its title, the two special stages 元素混戰 and 結晶掠奪
// (each with what it is, its enter button with the attempt count, the
// countdown or refill rule and the advert offer) and a close button. It builds
// the controls, creates the tower's attempt timer on the screen and binds the
// two; the caller places the card, starts the runs and serves the adverts.
// The card stays hidden until the caller shows it; showing it loads the
// tower's attempts. Both towers use the same control ids, so a screen shows
// one card at a time.
class TowerPanel {
public:
    enum class Tower { Sky, Ground };

    // The enemy sets the stages run: 元素之塔 and 結晶之塔.
    static constexpr int kElementSet = 8;
    static constexpr int kCrystalSet = 9;
    // The keepers' template in those sets: the sky tower's senior ones, the ground tower's junior ones.
    static constexpr int KeeperTemplate(Tower which) { return which == Tower::Sky ? 0 : 1; }

    // What the caller keeps: the card (`tower/panel`) to show and hide, and the
    // timer an advert refill goes to (checkElementButton / checkCubeButton with 3600).
    struct Handles {
        engine::Control& panel;
        TowerAttemptTimer& timer;
    };
    // A stage button spent its attempt: start the run of this set (kElementSet or kCrystalSet).
    using Enter = std::function<void(int set)>;
    // An advert offer was tapped: true for the element stage, false for the crystal one.
    using Advert = std::function<void(bool element)>;

    // Lays the card into `area` of `parent` (at least 600 x 440 logical pixels reads well).
    static Handles Build(engine::Scene& scene, engine::Control& parent, engine::Rect area, Tower which, Enter enter,
                         Advert advert);
};
