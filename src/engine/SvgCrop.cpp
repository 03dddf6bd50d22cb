#include "engine/SvgCrop.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The root element's opening tag: `<svg` up to its `>`, as offsets into the text.
struct Tag {
    std::size_t begin, end;
};

std::optional<Tag> RootTag(std::string_view svg) {
    auto skipTo = [&svg](std::size_t from, std::string_view end) {
        const std::size_t at = svg.find(end, from);
        return at == std::string_view::npos ? at : at + end.size();
    };
    for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at)) {
        const std::string_view rest = svg.substr(at);
        if (rest.starts_with("<!--")) {
            at = skipTo(at, "-->");   // a comment may name the element
        } else if (rest.starts_with("<svg") && rest.size() > 4 && (IsSpace(rest[4]) || rest[4] == '>')) {
            const std::size_t end = svg.find('>', at);
            if (end == std::string_view::npos) return std::nullopt;
            return Tag{at, end};
        } else {
            at = skipTo(at, ">");     // a prolog or a doctype
        }
    }
    return std::nullopt;
}

// Where an attribute's whole `name="value"` lies in the tag, and its value.
struct Attribute {
    std::size_t begin = 0, end = 0;
    std::string value;
};

std::optional<Attribute> Find(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;   // part of another name: stroke-width
        std::size_t i = at + name.size();
        auto skipSpaces = [&] {
            while (i < tag.size() && IsSpace(tag[i])) ++i;
        };
        skipSpaces();
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        skipSpaces();
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const std::size_t close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return Attribute{at, close + 1, std::string(tag.substr(i + 1, close - i - 1))};
    }
    return std::nullopt;
}

// A length in user units ("1360" or "1360px"); nothing for other units or none.
std::optional<float> Length(const std::optional<Attribute>& attribute) {
    if (!attribute) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(attribute->value.c_str(), &end);
    if (end == attribute->value.c_str() || value <= 0) return std::nullopt;
    const std::string_view unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return value;
}

std::optional<Rect> ViewBox(const std::optional<Attribute>& attribute) {
    if (!attribute) return std::nullopt;
    Rect box;
    std::string numbers = attribute->value;
    for (char& c : numbers)
        if (c == ',') c = ' ';
    if (std::sscanf(numbers.c_str(), "%f %f %f %f", &box.x, &box.y, &box.w, &box.h) != 4 || box.w <= 0 || box.h <= 0)
        return std::nullopt;
    return box;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

std::optional<std::string> SvgCrop::Apply(std::string_view svg, Rect crop) {
    if (crop.w <= 0 || crop.h <= 0) return std::nullopt;
    const std::optional<Tag> root = RootTag(svg);
    if (!root) return std::nullopt;
    const std::string_view tag = svg.substr(root->begin, root->end - root->begin);
    const std::optional<Attribute> width = Find(tag, "width"), height = Find(tag, "height"), box = Find(tag, "viewBox");
    const std::optional<Rect> view = ViewBox(box);
    // As the SVG loader sizes a picture: its width and height, else its view box's.
    const std::optional<float> w = width ? Length(width) : view ? std::optional<float>(view->w) : std::nullopt;
    const std::optional<float> h = height ? Length(height) : view ? std::optional<float>(view->h) : std::nullopt;
    if (!w || !h) return std::nullopt;
    const Rect units = view.value_or(Rect{0, 0, *w, *h});
    const float sx = units.w / *w, sy = units.h / *h;
    const Rect shown{units.x + crop.x * sx, units.y + crop.y * sy, crop.w * sx, crop.h * sy};

    // The root's attributes without its size and view box, then the crop's.
    std::string rest(tag.substr(4));
    for (const char* name : {"viewBox", "width", "height"})
        if (std::optional<Attribute> found = Find(rest, name))   // with the space before it
            rest.erase(found->begin - 1, found->end - found->begin + 1);
    std::string out(svg.substr(0, root->begin));
    out += "<svg width=\"" + Number(crop.w) + "\" height=\"" + Number(crop.h) + "\" viewBox=\"" + Number(shown.x) +
           " " + Number(shown.y) + " " + Number(shown.w) + " " + Number(shown.h) + "\"";
    out += rest;
    out += svg.substr(root->end);
    return out;
}

}  // namespace engine
