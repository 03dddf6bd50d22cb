#pragma once
#include <functional>

#include "engine/Control.h"

namespace engine {

// A bar or slider: a value in [minValue, maxValue] drawn as a filled part.
// When interactable, a drag along it sets the value.
class Bar : public Control {
public:
    Bar(std::string id, Rect rect, float value = 0, float minValue = 0, float maxValue = 1);

    std::string_view Kind() const override { return "bar"; }
    std::string Text() const override;

    float Value() const { return value_; }
    void SetValue(float value);
    float Fraction() const;
    void SetRange(float minValue, float maxValue);

    Color fillColor = Color::Rgb(0x4CD964);
    Color trackColor = Color::Rgb(0x1C2233, 220);
    std::function<void(float)> onValueChanged;

private:
    float value_, min_, max_;
};

}  // namespace engine
