#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// How the game writes a number for the player: the whole part with "," every
// three digits (1,234,567), so a hit-point count and a price read alike on
// every screen. Holds nothing.
class NumberText {
public:
    static std::string Grouped(std::int64_t value);
    // A number already written out ("-12345.25"): its whole part grouped, the sign and decimals kept.
    static std::string Grouped(std::string_view number);
};

}  // namespace engine
