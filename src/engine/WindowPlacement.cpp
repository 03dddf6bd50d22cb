#include "engine/WindowPlacement.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

namespace {

constexpr int kShapeWide = static_cast<int>(Scene::kWidth), kShapeTall = static_cast<int>(Scene::kHeight);

// The width for a height, rounded to the nearest pixel.
int WidthFor(int height) { return (height * kShapeWide + kShapeTall / 2) / kShapeTall; }

// Where a window of `outer` pixels starts inside `room` pixels from `start`: centred, or at the start when it overflows.
int Centred(int start, int room, int outer) { return start + std::max(0, (room - outer) / 2); }

}  // namespace

WindowPlacement::Area WindowPlacement::Fit(Area usable, Borders borders) {
    if (usable.w <= 0 || usable.h <= 0) return {usable.x, usable.y, kDefaultWidth, kDefaultHeight};
    const int roomWide = usable.w - borders.left - borders.right;
    const int roomTall = usable.h - borders.top - borders.bottom;
    // The tallest height whose width still fits: the width never rounds past the room, as h * 9 / 16 <= room.
    int h = std::min(roomTall, roomWide * kShapeTall / kShapeWide);
    int w = WidthFor(h);
    if (h < kMinHeight) {
        h = kMinHeight;
        w = kMinWidth;
    }
    const int x = Centred(usable.x, usable.w, w + borders.left + borders.right) + borders.left;
    const int y = Centred(usable.y, usable.h, h + borders.top + borders.bottom) + borders.top;
    return {x, y, w, h};
}

}  // namespace engine
