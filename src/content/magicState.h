#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "content/EnumNames.h"

// A skill's element. Fire and water carry the opposite numbers from the
// enemy's element enum, so the two must never be cast into each other.
enum class magicState : std::int32_t { 無 = 0, 火 = 1, 水 = 2, 風 = 3, 土 = 4, 光 = 5, 暗 = 6 };

inline constexpr std::array<std::pair<magicState, std::string_view>, 7> kMagicStateNames{{
    {magicState::無, "無"},
    {magicState::火, "火"},
    {magicState::水, "水"},
    {magicState::風, "風"},
    {magicState::土, "土"},
    {magicState::光, "光"},
    {magicState::暗, "暗"},
}};

constexpr std::optional<magicState> magicStateFromName(std::string_view name) {
    return EnumNames::FromName(kMagicStateNames, name);
}
constexpr std::string_view magicStateName(magicState value) { return EnumNames::NameOf(kMagicStateNames, value); }
