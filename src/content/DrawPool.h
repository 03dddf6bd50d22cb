#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "content/EnumNames.h"

// The seven draw pools: one per element and the shared passive pool. The
// names are the keys of the content's pools file.
enum class DrawPool { fire, water, wind, sand, light, dark, passive };

inline constexpr std::array<std::pair<DrawPool, std::string_view>, 7> kDrawPoolNames{{
    {DrawPool::fire, "fire"},
    {DrawPool::water, "water"},
    {DrawPool::wind, "wind"},
    {DrawPool::sand, "sand"},
    {DrawPool::light, "light"},
    {DrawPool::dark, "dark"},
    {DrawPool::passive, "passive"},
}};

constexpr std::optional<DrawPool> DrawPoolFromName(std::string_view name) {
    return EnumNames::FromName(kDrawPoolNames, name);
}
constexpr std::string_view DrawPoolName(DrawPool pool) { return EnumNames::NameOf(kDrawPoolNames, pool); }
