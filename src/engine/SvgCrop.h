#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace engine {

// Rewrites an SVG picture's root element so that it shows only a rectangle of itself: the
// rectangle, in the picture's own size units (its width and height), becomes its whole size and
// view box. Rasterizing the result at the rectangle's size times a zoom gives the same pixels as
// that part of the whole picture at the same zoom, without the rest of it ever being made.
class SvgCrop {
public:
    // The cropped text; nothing when the text has no root element with a size or a view box.
    static std::optional<std::string> Apply(std::string_view svg, Rect crop);
};

}  // namespace engine
