/*
 * Turns presses and drags into a value from 0 to 1, and holds value and size to that range. Both
 * setters return early when the clamped number is unchanged, so redraws and onValueChanged follow
 * real changes only.
 */
#include "engine/ScrollBar.h"

#include <algorithm>
#include <cstdio>

namespace engine {

ScrollBar::ScrollBar(std::string id, Rect rect, Direction dir) : Control(std::move(id), rect), direction(dir) {
    cornerRadius = std::min(rect.w, rect.h) / 2;
    onDrag = [this](Point p) {
        if (!Interactable()) return;
        Rect r = ScreenRect();
        // The vertical case is flipped: 50 below the top of a bar 200 high gives 1 - 0.25 = 0.75.
        float f = direction == Direction::LeftToRight ? (r.w > 0 ? (p.x - r.x) / r.w : 0)
                                                      : (r.h > 0 ? 1 - (p.y - r.y) / r.h : 0);
        SetValue(f);
    };
    onPress = onDrag;
}

std::string ScrollBar::Text() const {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%g/%g", value_, size_);
    return buf;
}

void ScrollBar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return;
    value_ = value;
    MarkDirty();
    if (onValueChanged) onValueChanged(value_);
}

void ScrollBar::SetSize(float size) {
    size = std::clamp(size, 0.0f, 1.0f);
    if (size == size_) return;
    size_ = size;
    MarkDirty();
}

}  // namespace engine
