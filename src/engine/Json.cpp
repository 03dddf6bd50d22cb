#include "engine/Json.h"

#include <cmath>
#include <limits>

namespace engine {

std::optional<JsonObject> Json::Parse(std::string_view text) {
    // The parser takes a NUL byte for the end of its input; valid JSON never holds one raw.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    // Past the limit nothing more is kept: the deep part is never built, the whole text is refused.
    bool tooDeep = false;
    auto limit = [&tooDeep](int depth, JsonObject::parse_event_t, JsonObject&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    JsonObject parsed = JsonObject::parse(text.begin(), text.end(), limit, /*allow_exceptions=*/false);
    if (tooDeep || parsed.is_discarded()) return std::nullopt;
    return parsed;
}

std::int32_t Json::ToInt(const JsonObject& value) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer is true for unsigned values too, and 2^63 read as
    // int64 would come out negative.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(hi) ? hi : static_cast<std::int32_t>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v > hi) return hi;
        if (v < lo) return lo;
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_float()) {
        double v = value.get<double>();
        // NaN fails both range checks below and would reach the cast.
        if (std::isnan(v)) return 0;
        v = std::trunc(v);
        // A cast from a double out of range is undefined, so 3e9 stops here and gives 2147483647,
        // while -2.7 passes as -2.
        if (v >= static_cast<double>(hi)) return hi;
        if (v <= static_cast<double>(lo)) return lo;
        return static_cast<std::int32_t>(v);
    }
    return 0;
}

std::int32_t Json::ReadInt(const JsonObject& object, const char* key) {
    if (!object.is_object()) return 0;
    auto it = object.find(key);
    return it == object.end() ? 0 : ToInt(*it);
}

std::string Json::ReadString(const JsonObject& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return (it != object.end() && it->is_string()) ? it->get<std::string>() : std::string{};
}

std::string Json::Write(const JsonObject& object) {
    // The default handler throws on invalid UTF-8; the -1 turns off indentation and line breaks.
    return object.dump(-1, ' ', false, JsonObject::error_handler_t::replace);
}

}  // namespace engine
