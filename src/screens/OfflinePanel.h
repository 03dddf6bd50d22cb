#pragma once
#include "engine/Geometry.h"

namespace engine {
class Control;
class Scene;
}  // namespace engine
class TimerStat;

// The offline-reward panel of the home screen: a shade over the whole screen
// with a card that tells what the training earned while the game was closed,
// and offers it at 30 % at once, in full after a rewarded advert, or drops it.
// It builds the controls, creates the offline timer on the screen and binds
// the two. The timer's notice is the panel's opening: the panel stays hidden
// until the timer's start finds a reward to offer and shows it; claiming it,
// the full reward and dropping it close it again.
class OfflinePanel {
public:
    // What the caller keeps: the panel (`offline/panel`) and the timer.
    struct Handles {
        engine::Control& panel;
        TimerStat& timer;
    };

    // Lays the shade over all of `parent` and the card into `area` (600 x 640 logical pixels or
    // more reads well; {50, 300, 620, 640} on the home screen). Build it after the training panel, so
    // that it lies over it, and before CommonParts::AddNotice, so that notices show over it. The
    // full-reward button plays the rewarded advert of state 3 through the screen's advert offers
    // (CommonParts::Adverts); a watched advert pays timer.getDoubleReward().
    static Handles Build(engine::Scene& scene, engine::Control& parent, engine::Rect area);
};
