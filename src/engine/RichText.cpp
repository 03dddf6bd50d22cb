/*
 * Splits text with colour tags into lines of coloured runs, and measures or cuts such text by its
 * shown characters. Plain and VisibleLength build on Parse, while Prefix walks the source itself
 * because it must keep the tags. Both walks start from Utf8::Valid and share OpeningTag, so they
 * must keep agreeing on what is a tag; anything else, such as a closing tag with nothing open, is
 * shown as text.
 */
#include "engine/RichText.h"

#include <optional>

#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Appends text in a colour, merging with the last run when the colour matches.
void Append(RichLine& line, std::string_view text, Color color) {
    if (text.empty()) return;
    if (!line.empty() && line.back().color == color)
        line.back().text += text;
    else
        line.push_back({std::string(text), color});
}

// The colour of an opening tag at the start of `text` and the tag's length.
std::optional<std::pair<Color, std::size_t>> OpeningTag(std::string_view text) {
    if (!text.starts_with(kOpen)) return std::nullopt;
    // Stopping at a newline or another '<' keeps an unfinished tag from swallowing the text after
    // it. In "<color=red>" end is 10, so the tag's length is 11.
    std::size_t end = text.find_first_of(">\n<", kOpen.size());
    if (end == std::string_view::npos || text[end] != '>') return std::nullopt;
    auto color = Color::Parse(text.substr(kOpen.size(), end - kOpen.size()));
    if (!color) return std::nullopt;
    return std::pair{*color, end + 1};
}

}  // namespace

std::vector<RichLine> RichText::Parse(std::string_view input, Color base) {
    const std::string valid = Utf8::Valid(input);
    std::string_view text = valid;
    // There is at least one line, even for empty input, and "a\n" gives two. Colours still open
    // carry over to the next line.
    std::vector<RichLine> lines(1);
    std::vector<Color> open;
    auto current = [&] { return open.empty() ? base : open.back(); };

    std::size_t i = 0;
    while (i < text.size()) {
        // Plain text up to the next character that may start something; tags
        // and newlines are ASCII, so this never splits a multi-byte character.
        std::size_t next = text.find_first_of("<\n", i);
        if (next == std::string_view::npos) next = text.size();
        std::string_view plain = text.substr(i, next - i);
        // A '\r' is dropped only right before '\n'; elsewhere it stays as text.
        if (!plain.empty() && plain.back() == '\r' && next < text.size() && text[next] == '\n')
            plain.remove_suffix(1);
        Append(lines.back(), plain, current());
        i = next;
        if (i >= text.size()) break;

        if (text[i] == '\n') {
            lines.emplace_back();
            ++i;
        } else if (auto tag = OpeningTag(text.substr(i))) {
            open.push_back(tag->first);
            i += tag->second;
        } else if (text.substr(i).starts_with(kClose) && !open.empty()) {
            open.pop_back();
            i += kClose.size();
        } else {
            // Only the '<' is taken, so the scan moves on and what follows is read afresh; "a<b"
            // still ends up as one run.
            Append(lines.back(), "<", current());
            ++i;
        }
    }
    return lines;
}

std::string RichText::Plain(std::string_view text) {
    std::string out;
    bool first = true;
    for (const RichLine& line : Parse(text, Color{})) {
        if (!first) out += '\n';
        first = false;
        for (const TextRun& run : line) out += run.text;
    }
    return out;
}

// Line breaks are not counted: "a\nb" has length 2.
std::size_t RichText::VisibleLength(std::string_view text) {
    std::size_t count = 0;
    for (const RichLine& line : Parse(text, Color{}))
        for (const TextRun& run : line) count += Utf8::Length(run.text);
    return count;
}

// Tags are copied without counting, and the cut comes right after the last counted character, so a
// colour may stay open: one character of "<color=red>ab</color>" gives "<color=red>a".
std::string RichText::Prefix(std::string_view input, std::size_t visible) {
    const std::string valid = Utf8::Valid(input);
    std::string_view text = valid;
    std::string out;
    std::size_t shown = 0;
    int open = 0;
    std::size_t i = 0;
    while (i < text.size() && shown < visible) {
        const std::string_view rest = text.substr(i);
        std::size_t length = 0;
        if (rest[0] == '\n' || rest.starts_with("\r\n")) {
            // "\r\n" is taken whole, since a '\r' by itself would count as a shown character.
            length = rest[0] == '\n' ? 1 : 2;
        } else if (auto tag = OpeningTag(rest)) {
            length = tag->second;
            ++open;
        } else if (rest.starts_with(kClose) && open > 0) {
            length = kClose.size();
            --open;
        } else {
            // One shown character; the text is valid UTF-8, so its lead byte gives its length.
            const auto lead = static_cast<unsigned char>(rest[0]);
            length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            ++shown;
        }
        out.append(rest.substr(0, length));
        i += length;
    }
    return out;
}

}  // namespace engine
