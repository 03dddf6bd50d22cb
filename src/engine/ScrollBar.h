#pragma once
#include <functional>

#include "engine/Control.h"

namespace engine {

// A scroll bar: a handle of relative `size` (0..1) at relative `value` (0..1).
// Also serves as a progress bar, where the size shows the progress.
class ScrollBar : public Control {
public:
    enum class Direction { LeftToRight, BottomToTop };

    ScrollBar(std::string id, Rect rect, Direction direction = Direction::LeftToRight);

    std::string_view Kind() const override { return "scrollbar"; }
    std::string Text() const override;

    float Value() const { return value_; }
    float Size() const { return size_; }
    void SetValue(float value);
    void SetSize(float size);

    Direction direction;
    Color handleColor = Color::Rgb(0x8FB8FF);
    Color trackColor = Color::Rgb(0x1C2233, 200);
    std::function<void(float)> onValueChanged;

private:
    float value_ = 0, size_ = 0.2f;
};

}  // namespace engine
