#pragma once
#include <functional>

#include "engine/Geometry.h"

namespace engine {
class Control;
}
class GameContent;

// The way into an exploration until the world map takes its place: a compact
// grid of every enemy set's templates, one button `battle/explore-S-T` per
// template (set S, template T), captioned with the set, the template's
// difficulty (HardId) and its enemy. It builds the controls; the battle screen
// owns them and says what a tap starts.
class ExplorationList {
public:
    static constexpr int kColumns = 4;
    using Start = std::function<void(int set, int templateIndex)>;

    // Lays the grid into `area` of `parent` and returns its container.
    static engine::Control& Build(engine::Control& parent, engine::Rect area, const GameContent& content, Start start);
};
