#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "content/EnumNames.h"

// The kind of a skill: a normal attack, an active skill pressed in battle, or
// a passive whose effect is applied when a battle starts.
enum class magicSlot : std::int32_t { 普攻 = 0, 主動 = 1, 被動 = 2 };

inline constexpr std::array<std::pair<magicSlot, std::string_view>, 3> kMagicSlotNames{{
    {magicSlot::普攻, "普攻"},
    {magicSlot::主動, "主動"},
    {magicSlot::被動, "被動"},
}};

constexpr std::optional<magicSlot> magicSlotFromName(std::string_view name) {
    return EnumNames::FromName(kMagicSlotNames, name);
}
constexpr std::string_view magicSlotName(magicSlot value) { return EnumNames::NameOf(kMagicSlotNames, value); }
