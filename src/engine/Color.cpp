/*
 * Parses colour text by two routes: a leading # selects hex digits, read in pairs into channel
 * bytes, and other text is matched exactly and case-sensitively against a fixed name table. Either
 * route yields nullopt on failure, so callers can tell bad text from a real colour.
 */
#include "engine/Color.h"

#include <array>
#include <utility>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 lies outside the digit range 0 to 15, so Parse can reject the whole text on one bad
    // character.
    return -1;
}

// The colour names the game's texts use, in the tones of a rich-text label.
constexpr std::array<std::pair<std::string_view, Color>, 10> kNamed{{
    {"yellow", Color::Rgb(0xFFEB04)},
    {"white", Color::Rgb(0xFFFFFF)},
    {"red", Color::Rgb(0xFF3B30)},
    {"blue", Color::Rgb(0x4A90FF)},
    {"orange", Color::Rgb(0xFFA500)},
    {"black", Color::Rgb(0x000000)},
    {"green", Color::Rgb(0x34C759)},
    {"grey", Color::Rgb(0x808080)},
    {"cyan", Color::Rgb(0x00FFFF)},
    {"purple", Color::Rgb(0xA259FF)},
}};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) return std::nullopt;
        // Alpha starts opaque and is overwritten when a fourth pair is present.
        std::array<int, 4> bytes{0, 0, 0, 255};
        for (std::size_t i = 0; i < text.size(); i += 2) {
            int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // The pair "4A" gives 4 * 16 + 10 = 74.
            bytes[i / 2] = hi * 16 + lo;
        }
        return Color{static_cast<std::uint8_t>(bytes[0]), static_cast<std::uint8_t>(bytes[1]),
                     static_cast<std::uint8_t>(bytes[2]), static_cast<std::uint8_t>(bytes[3])};
    }
    for (auto& [name, color] : kNamed)
        if (name == text) return color;
    return std::nullopt;
}

}  // namespace engine
