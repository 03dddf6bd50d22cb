#pragma once
#include "engine/Control.h"

namespace engine {

// A picture from the content folder (SVG or PNG), fitted into its rectangle.
class Image : public Control {
public:
    Image(std::string id, Rect rect, std::string source = {});

    std::string_view Kind() const override { return "image"; }
    std::string Text() const override { return {}; }
    bool Interactable() const override { return static_cast<bool>(onTap); }

    const std::string& Source() const { return source_; }
    void SetSource(std::string source);

    Color tint = Color::Rgb(0xFFFFFF);
    bool preserveAspect = true;
    bool flipX = false;
    // The part of the picture shown in the rectangle, in the picture's own size units; empty for all
    // of it. Only that part is rasterized (SVG pictures; another kind is shown whole).
    Rect crop;

private:
    std::string source_;
};

}  // namespace engine
