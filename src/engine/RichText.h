#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

// A stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// The runs of one line, left to right; an empty line has no runs.
using RichLine = std::vector<TextRun>;

// Reads the colour markup of the game's texts: <color=NAME>, <color=#RRGGBB>,
// <color=#RRGGBBAA> and </color> (closing the innermost), nested freely; a
// newline character starts a new line. Anything that is not such a tag, or a
// </color> with nothing open, stays in the text as written, so an authoring
// slip shows up on screen instead of silently eating words. A tag left open
// colours to the end. Invalid UTF-8 becomes U+FFFD; characters are never cut.
class RichText {
public:
    // At least one line; neighbouring runs of the same colour are merged.
    static std::vector<RichLine> Parse(std::string_view text, Color base);
    // The text as shown, tags removed, lines joined with "\n".
    static std::string Plain(std::string_view text);
    // The number of characters shown: tags and line breaks do not count.
    static std::size_t VisibleLength(std::string_view text);
    // The text up to its first `visible` shown characters, tags kept as written: what a
    // writer that types the text out shows part way (invalid UTF-8 becomes U+FFFD).
    static std::string Prefix(std::string_view text, std::size_t visible);
};

}  // namespace engine
