#pragma once
#include <functional>
#include <vector>

#include "engine/Control.h"
#include "engine/Label.h"

namespace engine {

// A button: a caption, an optional picture, an interactable flag and its look
// in each state (usable, pressed, unusable). A tap on an interactable, shown
// button calls its click listeners in order; the screen's tap sound comes first.
class Button : public Control {
public:
    Button(std::string id, Rect rect, std::string caption = {}, float fontSize = 30);

    std::string_view Kind() const override { return "button"; }
    std::string Text() const override { return caption_.Text(); }

    Label& Caption() { return caption_; }
    void SetCaption(std::string text) { caption_.SetText(std::move(text)); }

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // True while a tap would reach the listeners: interactable and shown.
    bool Clickable() const { return Interactable() && IsShown(); }
    void Click();

    // While held down (drawn darker and sunk in; hold-to-repeat buttons read it).
    bool pressed = false;
    // False for a button that sounds by itself (on its press), so the screen's tap sound skips it.
    bool tapSound = true;
    Color tint = Color::Rgb(0x3A4A6B);
    Color disabledTint = Color::Rgb(0x555555, 200);
    // The edge and caption colour while not interactable; the edge is dropped and the caption only
    // faded while these stay transparent.
    Color disabledBorder{0, 0, 0, 0};
    Color disabledCaption{0, 0, 0, 0};
    std::string picture;   // content-relative path of an SVG or PNG, drawn under the caption

private:
    Label caption_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
