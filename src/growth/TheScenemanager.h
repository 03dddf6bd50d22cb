#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Geometry.h"
#include "growth/touchedBubble.h"

// The home screen's bubble spawner: while the screen lives it waits a whole
// number of seconds drawn from 2..14, makes a mana bubble at its own place
// shifted by a whole unit drawn from -2..1 sideways, and starts over. It owns
// the spawn loop and the count that numbers its bubbles' ids; the screen owns
// the bubbles themselves.
class TheScenemanager : public engine::Component {
public:
    static constexpr int kShortestWait = 2, kLongestWait = 14;
    static constexpr int kLeftmostOffset = -2, kRightmostOffset = 1;

    // Starts the spawn loop when there is a bubble to make.
    void OnOpen() override;
    engine::Sequence callbubble();

    // The bubble to make; none, and no bubbles appear.
    std::optional<touchedBubble::Template> bubble;
    // The spawner's place in world units (the screen camera's). Controls do not
    // rotate, so a bubble stands upright whatever the spawner's rotation.
    engine::Point position{};
    // The ids "home/bubble-1", "home/bubble-2", ... count up from this prefix.
    std::string idPrefix = "home/bubble-";
    int made = 0;
};
