#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "content/EnumNames.h"

// An enemy's element, or BOSS. Fire and water carry the opposite numbers from
// the skill element enum: convert between the two only through ElementConversion.
// The names are also display text (the loot line names the element).
enum class enemyState : std::int32_t { 無 = 0, 水 = 1, 火 = 2, 風 = 3, 土 = 4, 光 = 5, 暗 = 6, BOSS = 7 };

inline constexpr std::array<std::pair<enemyState, std::string_view>, 8> kEnemyStateNames{{
    {enemyState::無, "無"},
    {enemyState::水, "水"},
    {enemyState::火, "火"},
    {enemyState::風, "風"},
    {enemyState::土, "土"},
    {enemyState::光, "光"},
    {enemyState::暗, "暗"},
    {enemyState::BOSS, "BOSS"},
}};

constexpr std::optional<enemyState> enemyStateFromName(std::string_view name) {
    return EnumNames::FromName(kEnemyStateNames, name);
}
constexpr std::string_view enemyStateName(enemyState value) { return EnumNames::NameOf(kEnemyStateNames, value); }
