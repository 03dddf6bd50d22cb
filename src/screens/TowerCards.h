#pragma once
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "screens/TowerPanel.h"

namespace engine {
class Control;
class Scene;
}  // namespace engine

// The battle screen's tower cards over the world map. Both towers' cards use
// the same control ids, so it holds at most one: opening the other tower
// replaces the card (and its attempt timer). It owns the shown card and says
// what the card's controls do on this screen: a stage starts its run, an
// advert offer plays the refill advert of its tower and stage (states 4 to 7),
// closing hands the map back.
class TowerCards : public engine::Component {
public:
    // Starts a run of `set` with the keepers' `templateIndex`.
    using Start = std::function<void(int set, int templateIndex)>;

    TowerCards(engine::Scene& scene, engine::Control& parent, engine::Rect area, Start start,
               std::function<void()> closed);

    // Shows the card of the tower with that map icon id (8 the sky tower, 9 the ground tower).
    void Open(int towerIcon);

    // The advert state that refills a stage: 4 / 5 the sky tower's element / crystal stage, 6 / 7 the ground tower's.
    static constexpr int AdvertState(TowerPanel::Tower which, bool element) {
        return (which == TowerPanel::Tower::Sky ? 4 : 6) + (element ? 0 : 1);
    }

private:
    void Build(TowerPanel::Tower which);

    engine::Scene& scene_;
    engine::Control& parent_;
    engine::Rect area_;
    Start start_;
    std::function<void()> closed_;
    std::optional<TowerPanel::Handles> card_;
    TowerPanel::Tower which_ = TowerPanel::Tower::Sky;
};
