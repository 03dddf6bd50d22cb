/*
 * Holds a colour as four 8-bit channels, opaque white by default, with helpers that return new
 * colours and leave the original unchanged.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color&) const = default;

    static constexpr Color Rgb(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                static_cast<std::uint8_t>(rgb), alpha};
    }
    Color WithAlpha(float factor) const {
        // The factor scales the current alpha and is held to 0..1, so the cast stays in range; 255
        // at 0.5 truncates to 127.
        return {r, g, b, static_cast<std::uint8_t>(a * (factor < 0 ? 0 : factor > 1 ? 1 : factor))};
    }
    Color Times(const Color& o) const {
        // The product is taken as int before dividing, so it cannot wrap. White leaves a colour
        // unchanged, and 128 times 128 gives 64.
        return {static_cast<std::uint8_t>(r * o.r / 255), static_cast<std::uint8_t>(g * o.g / 255),
                static_cast<std::uint8_t>(b * o.b / 255), static_cast<std::uint8_t>(a * o.a / 255)};
    }
    // "yellow", "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
    static std::optional<Color> Parse(std::string_view text);
};

}  // namespace engine
