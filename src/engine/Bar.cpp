/*
 * Maps between a pointer position, a value and a filled share. Presses and drags share one handler
 * that ends in SetValue, which clamps, marks the control dirty and notifies the listener on a real
 * change.
 */
#include "engine/Bar.h"

#include <algorithm>
#include <cstdio>

namespace engine {

Bar::Bar(std::string id, Rect rect, float value, float minValue, float maxValue)
    : Control(std::move(id), rect), value_(value), min_(minValue), max_(maxValue) {
    cornerRadius = rect.h / 2;
    onDrag = [this](Point p) {
        if (!Interactable()) return;
        Rect r = ScreenRect();
        float f = r.w > 0 ? std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f) : 0;
        SetValue(min_ + f * (max_ - min_));
    };
    onPress = onDrag;
}

std::string Bar::Text() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value_);
    return buf;
}

void Bar::SetValue(float value) {
    // The ends are ordered first because std::clamp needs low before high, while min_ may exceed
    // max_.
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (value == value_) return;
    value_ = value;
    MarkDirty();
    if (onValueChanged) onValueChanged(value_);
}

float Bar::Fraction() const {
    return max_ == min_ ? 0 : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Bar::SetRange(float minValue, float maxValue) {
    if (minValue == min_ && maxValue == max_) return;
    min_ = minValue;
    max_ = maxValue;
    SetValue(value_);
    // Needed even when the value still fits: 5 in 0..10 fills half, but in 0..20 a quarter.
    MarkDirty();
}

}  // namespace engine
