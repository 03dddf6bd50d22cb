#include "engine/LineBreaker.h"

#include <algorithm>
#include <array>

#include "engine/Utf8.h"

namespace engine {

namespace {

// Closing punctuation that may not begin a line.
constexpr std::array<char32_t, 25> kNoLineStart{
    U'，', U'。', U'、', U'！', U'？', U'；', U'：', U'」', U'』', U'）', U'》', U'”', U'’',
    U'】', U'〉', U'〕', U'…', U',',  U'.',  U'!',  U'?',  U';',  U':',  U')',  U']'};
// Opening brackets that may not end a line.
constexpr std::array<char32_t, 11> kNoLineEnd{U'「', U'『', U'（', U'《', U'“', U'‘', U'【', U'〈', U'〔', U'(', U'['};

bool NoLineStart(char32_t c) { return std::find(kNoLineStart.begin(), kNoLineStart.end(), c) != kNoLineStart.end(); }
bool NoLineEnd(char32_t c) { return std::find(kNoLineEnd.begin(), kNoLineEnd.end(), c) != kNoLineEnd.end(); }

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Scripts written without spaces, where a line may break between any two characters.
bool IsCjk(char32_t c) {
    struct Range {
        char32_t from, to;
    };
    static constexpr std::array<Range, 9> kRanges{{
        {0x1100, 0x11FF},    // Hangul jamo
        {0x2014, 0x2014},    // em dash, as used in Chinese text
        {0x2026, 0x2026},    // ellipsis
        {0x2E80, 0xA4CF},    // radicals, CJK punctuation, kana, bopomofo, ideographs, Yi
        {0xAC00, 0xD7AF},    // Hangul syllables
        {0xF900, 0xFAFF},    // compatibility ideographs
        {0xFE30, 0xFE4F},    // compatibility forms
        {0xFF00, 0xFFEF},    // full-width forms
        {0x20000, 0x3FFFF},  // supplementary ideographs
    }};
    return std::any_of(kRanges.begin(), kRanges.end(), [c](const Range& r) { return c >= r.from && c <= r.to; });
}

// Whether a line may end between `before` and `after`.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (NoLineStart(after) || NoLineEnd(before)) return false;
    if (IsSpace(after)) return false;   // spaces stay at the end of the word before them
    if (IsSpace(before)) return true;
    return IsCjk(before) || IsCjk(after);
}

}  // namespace

std::string LaidLine::Text() const {
    std::string text;
    for (const PlacedRun& run : runs) text += run.text;
    return text;
}

bool LineBreaker::CanBreak(char32_t before, char32_t after) const {
    if (breakOnlyAfter_.empty()) return CanBreakBetween(before, after);
    return std::find(breakOnlyAfter_.begin(), breakOnlyAfter_.end(), before) != breakOnlyAfter_.end();
}

std::vector<LaidLine> LineBreaker::Layout(const std::vector<RichLine>& lines, float maxWidth) const {
    std::vector<LaidLine> out;
    for (const RichLine& line : lines) LayoutLine(line, maxWidth, out);
    return out;
}

float LineBreaker::Width(const std::vector<Glyph>& glyphs, std::size_t begin, std::size_t end) const {
    if (begin >= end) return 0;
    std::vector<char32_t> cps;
    cps.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) cps.push_back(glyphs[i].codePoint);
    return measure_(Utf8::Encode(cps));
}

std::size_t LineBreaker::Trimmed(const std::vector<Glyph>& glyphs, std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(glyphs[end - 1].codePoint)) --end;
    return end;
}

LaidLine LineBreaker::Place(const RichLine& line, const std::vector<Glyph>& glyphs, std::size_t begin,
                            std::size_t end) const {
    LaidLine laid;
    for (std::size_t start = begin; start < end;) {
        std::size_t stop = start;
        std::vector<char32_t> cps;
        while (stop < end && glyphs[stop].run == glyphs[start].run) cps.push_back(glyphs[stop++].codePoint);
        PlacedRun run{Utf8::Encode(cps), line[glyphs[start].run].color, Width(glyphs, begin, start), 0};
        run.width = measure_(run.text);
        laid.runs.push_back(std::move(run));
        start = stop;
    }
    laid.width = Width(glyphs, begin, Trimmed(glyphs, begin, end));
    return laid;
}

void LineBreaker::LayoutLine(const RichLine& line, float maxWidth, std::vector<LaidLine>& out) const {
    std::vector<Glyph> glyphs;
    for (std::size_t r = 0; r < line.size(); ++r)
        for (char32_t cp : Utf8::Decode(line[r].text)) glyphs.push_back({cp, r});
    const std::size_t n = glyphs.size();
    if (maxWidth <= 0 || n == 0) {
        out.push_back(Place(line, glyphs, 0, n));
        return;
    }

    auto trimmed = [&](std::size_t begin, std::size_t end) { return Trimmed(glyphs, begin, end); };
    auto fits = [&](std::size_t begin, std::size_t end) {
        return Width(glyphs, begin, trimmed(begin, end)) <= maxWidth + 0.01f;
    };
    auto skipSpaces = [&](std::size_t i) {
        while (i < n && IsSpace(glyphs[i].codePoint)) ++i;
        return i;
    };

    std::size_t lineBegin = 0, lineEnd = 0;
    std::size_t unitBegin = 0;
    while (unitBegin < n) {
        std::size_t unitEnd = unitBegin + 1;
        while (unitEnd < n && !CanBreak(glyphs[unitEnd - 1].codePoint, glyphs[unitEnd].codePoint)) ++unitEnd;

        if (lineEnd > lineBegin && !fits(lineBegin, unitEnd)) {
            out.push_back(Place(line, glyphs, lineBegin, trimmed(lineBegin, lineEnd)));
            lineBegin = lineEnd = skipSpaces(unitBegin);
        }
        // A unit wider than a whole line is cut between characters; a last
        // character wider than the line still gets a line of its own.
        while (unitEnd - lineBegin > 1 && !fits(lineBegin, unitEnd)) {
            std::size_t cut = lineBegin + 1;
            while (cut + 1 < unitEnd && fits(lineBegin, cut + 1)) ++cut;
            out.push_back(Place(line, glyphs, lineBegin, trimmed(lineBegin, cut)));
            lineBegin = std::min(skipSpaces(cut), unitEnd);
        }
        lineEnd = unitEnd;
        unitBegin = unitEnd;
    }
    out.push_back(Place(line, glyphs, lineBegin, lineEnd));
}

}  // namespace engine
