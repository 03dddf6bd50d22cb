#pragma once
#include <functional>
#include <vector>

#include "engine/Control.h"
#include "engine/Label.h"

namespace engine {

// A button: a caption, an optional picture, an interactable flag and a tint.
// A tap on an interactable, shown button calls its click listeners in order.
class Button : public Control {
public:
    Button(std::string id, Rect rect, std::string caption = {}, float fontSize = 30);

    std::string_view Kind() const override { return "button"; }
    std::string Text() const override { return caption_.Text(); }

    Label& Caption() { return caption_; }
    void SetCaption(std::string text) { caption_.SetText(std::move(text)); }

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void Click();

    // While held down (drawn darker; hold-to-repeat buttons read it).
    bool pressed = false;
    Color tint = Color::Rgb(0x3A4A6B);
    Color disabledTint = Color::Rgb(0x555555, 200);
    std::string picture;   // content-relative path of an SVG or PNG, drawn under the caption

private:
    Label caption_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
