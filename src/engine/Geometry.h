/*
 * Float points and rectangles; a rectangle contains its left and top edges but not its right and
 * bottom ones.
 */
#pragma once

namespace engine {

struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Point Center() const { return {x + w / 2, y + h / 2}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
