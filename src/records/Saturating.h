#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// Sums on record fields that never wrap. A record field is a 32-bit integer;
// a rule adds amounts that may be large (offline rewards, advert bonuses) or
// negative (prices). Signed overflow is undefined behaviour, so every sum is
// taken in 64 bits and clamped before it is stored.
namespace Saturating {

inline constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Clamps a 64-bit amount into [lo, hi].
constexpr std::int32_t Clamp(std::int64_t value, std::int32_t lo = kMin, std::int32_t hi = kMax) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, lo, hi));
}

}  // namespace Saturating

// value + amount, held within the int32 range.
constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount) {
    // Any amount beyond +-2^33 saturates the result anyway; bounding it keeps the 64-bit sum exact.
    const std::int64_t bounded = std::clamp<std::int64_t>(amount, -(std::int64_t{1} << 33), std::int64_t{1} << 33);
    return Saturating::Clamp(std::int64_t{value} + bounded);
}

// value + amount, held at or below `cap` (a currency or attribute ceiling).
// A sum that falls below the int32 range stops at its lowest value; a value
// already above the cap is brought down to it, as the records' own limits do.
constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t amount, std::int32_t cap) {
    return std::min(SaturatingAdd(value, amount), cap);
}

// Adds to a field in place without wrapping; `cap` bounds it from above.
constexpr void AddCapped(std::int32_t& field, std::int64_t amount, std::int32_t cap = Saturating::kMax) {
    field = SaturatingAdd(field, amount, cap);
}
