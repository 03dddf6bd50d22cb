#pragma once
#include "engine/Control.h"

namespace engine {

enum class Align { Start, Center, End };

// A rich-text label: colour tags and line breaks, laid out with the game's line breaker.
class Label : public Control {
public:
    Label(std::string id, Rect rect, std::string text = {}, float fontSize = 28);

    std::string_view Kind() const override { return "label"; }
    std::string Text() const override { return text_; }
    bool Interactable() const override { return static_cast<bool>(onTap); }

    void SetText(std::string text);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);

    Color color = Color::Rgb(0xFFFFFF);   // colour of untagged text
    Align align = Align::Start;
    Align verticalAlign = Align::Start;
    bool wrap = true;
    float lineSpacing = 1.15f;
    bool shadow = true;
    bool bold = false;
    float outline = 0;                           // width of a ring around the glyphs, logical pixels; 0: none
    Color outlineColor = Color::Rgb(0x000000);
    std::string breakOnlyAfter;                  // when set, lines break only after one of these characters

private:
    std::string text_;
    float fontSize_;
};

}  // namespace engine
