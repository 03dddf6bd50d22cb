#pragma once
#include "engine/Geometry.h"

namespace engine {

// Converts between logical screen pixels and world units (y up) for
// draggable scenery such as the world map.
struct Camera2D {
    Point origin{360, 640};      // screen position of the world's (0, 0) when the camera sits there
    Point position{0, 0};        // world position the camera looks at
    float pixelsPerUnit = 100;

    Point ScreenToWorld(Point s) const {
        return {(s.x - origin.x) / pixelsPerUnit + position.x, (origin.y - s.y) / pixelsPerUnit + position.y};
    }
    Point WorldToScreen(Point w) const {
        return {(w.x - position.x) * pixelsPerUnit + origin.x, origin.y - (w.y - position.y) * pixelsPerUnit};
    }
};

}  // namespace engine
