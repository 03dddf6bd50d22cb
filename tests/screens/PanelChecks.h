#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/Control.h"
#include "engine/Label.h"
#include "engine/TextRenderer.h"

// Checks the panel tests share: where controls lie, and whether texts fit.
namespace PanelChecks {

inline bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The label's text, set with the game's font at a scale (output pixels per logical pixel), stays
// inside the label's rectangle: no line wider, no more lines than its height holds.
inline void ExpectFits(engine::TextRenderer& renderer, const engine::Label& label, float scale) {
    const engine::TextStyle style = engine::TextStyle::Of(label);
    const auto lines = renderer.Layout(style, scale);
    ASSERT_FALSE(lines.empty()) << label.Id() << " shows nothing";
    for (const engine::LaidLine& line : lines)
        EXPECT_LE(line.width, label.Frame().w * scale) << label.Id() << ": " << line.Text();
    EXPECT_LE(renderer.Height(style, lines.size(), scale), label.Frame().h * scale)
        << label.Id() << ": " << lines.size() << " lines of " << label.Text();
}

}  // namespace PanelChecks
