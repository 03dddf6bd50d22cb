#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RichText.h"

namespace engine {

// A run placed on a laid-out line: x from the line's start, in the measure's units.
struct PlacedRun {
    std::string text;
    Color color;
    float x = 0;
    float width = 0;
};

struct LaidLine {
    std::vector<PlacedRun> runs;
    float width = 0;   // without the spaces a wrap left at its end
    // The line's text without colours.
    std::string Text() const;
};

// Lays rich lines into lines no wider than a width, measuring with a given
// function so it works the same with a real font and in tests. Breaks between
// CJK characters anywhere and between Latin words at spaces (a word wider
// than the line breaks between characters); a line never starts with closing
// punctuation nor ends with an opening bracket: the character before moves
// down with it instead. Explicit lines always stay separate. Given a set of
// break characters, a line breaks only after one of them, so the pieces they
// end stay whole (a piece wider than the line still breaks between characters).
class LineBreaker {
public:
    // Width in pixels of a UTF-8 string.
    using Measure = std::function<float(std::string_view)>;

    explicit LineBreaker(Measure measure, std::vector<char32_t> breakOnlyAfter = {})
        : measure_(std::move(measure)), breakOnlyAfter_(std::move(breakOnlyAfter)) {}

    // maxWidth <= 0 lays each explicit line on one line, however long.
    std::vector<LaidLine> Layout(const std::vector<RichLine>& lines, float maxWidth) const;

private:
    struct Glyph {
        char32_t codePoint;
        std::size_t run;
    };

    void LayoutLine(const RichLine& line, float maxWidth, std::vector<LaidLine>& out) const;
    LaidLine Place(const RichLine& line, const std::vector<Glyph>& glyphs, std::size_t begin,
                   std::size_t end) const;
    float Width(const std::vector<Glyph>& glyphs, std::size_t begin, std::size_t end) const;
    // `end` moved back over trailing spaces.
    bool CanBreak(char32_t before, char32_t after) const;
    static std::size_t Trimmed(const std::vector<Glyph>& glyphs, std::size_t begin, std::size_t end);

    Measure measure_;
    std::vector<char32_t> breakOnlyAfter_;
};

}  // namespace engine
