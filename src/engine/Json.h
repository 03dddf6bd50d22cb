#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using JsonObject = nlohmann::ordered_json;

// Strict JSON reading and compact writing for save files and content.
// Reading never has undefined behaviour: integers are clamped to the int32
// range before conversion and fractions truncate toward zero.
class Json {
public:
    static constexpr int kMaxDepth = 32;

    // Parses text; nullopt when it is not valid JSON or nests deeper than kMaxDepth.
    static std::optional<JsonObject> Parse(std::string_view text);
    // A member as an integer: missing or not a number gives 0.
    static std::int32_t ReadInt(const JsonObject& object, const char* key);
    // A member as text: missing or not a string gives "".
    static std::string ReadString(const JsonObject& object, const char* key);
    // A number value as an integer (clamped, truncated); anything else gives 0.
    static std::int32_t ToInt(const JsonObject& value);
    // Compact text; invalid UTF-8 in strings is replaced, never cut mid-sequence.
    static std::string Write(const JsonObject& object);
};

}  // namespace engine
