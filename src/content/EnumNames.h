#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

// Lookups between an enum and the names it carries in content files and on
// screen. Each enum header keeps one table of (value, name) pairs; these two
// functions read it in both directions so no enum repeats the search code.
namespace EnumNames {

template <class E, std::size_t N>
constexpr std::optional<E> FromName(const std::array<std::pair<E, std::string_view>, N>& table,
                                    std::string_view name) {
    for (const auto& [value, text] : table)
        if (text == name) return value;
    return std::nullopt;
}

// The name of a value; empty for a value outside the table (a cast from a bad number).
template <class E, std::size_t N>
constexpr std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [entry, text] : table)
        if (entry == value) return text;
    return {};
}

}  // namespace EnumNames
