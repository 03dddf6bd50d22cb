// Fuzzes the JSON layer: parsing any bytes, reading every number and member
// the way records and content do, and writing any text as a JSON string.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "fuzz/FuzzCheck.h"

namespace {

using engine::Json;
using engine::JsonObject;

constexpr long double kLo = std::numeric_limits<std::int32_t>::min();
constexpr long double kHi = std::numeric_limits<std::int32_t>::max();

// The number a value holds, exactly for integers (a long double keeps 64 bits).
long double Exact(const JsonObject& v) {
    if (v.is_number_unsigned()) return static_cast<long double>(v.get<std::uint64_t>());
    if (v.is_number_integer()) return static_cast<long double>(v.get<std::int64_t>());
    return static_cast<long double>(v.get<double>());
}

// ToInt clamps to the int32 range and truncates toward zero; anything but a number is 0.
void CheckToInt(const JsonObject& v) {
    const std::int32_t got = Json::ToInt(v);
    if (!v.is_number()) return FuzzCheck(got == 0, "a non-number reads as 0: " + Json::Write(v));
    const long double t = std::trunc(Exact(v));
    const long double expected = t < kLo ? kLo : (t > kHi ? kHi : t);
    FuzzCheck(static_cast<long double>(got) == expected, "ToInt of " + Json::Write(v) + " gave " + std::to_string(got));
}

void CheckMembers(const JsonObject& object) {
    for (const auto& [key, value] : object.items()) {
        if (key.find('\0') != std::string::npos) continue;  // a C string key cannot name it
        FuzzCheck(Json::ReadInt(object, key.c_str()) == Json::ToInt(value), "ReadInt of " + key);
        const std::string text = value.is_string() ? value.get<std::string>() : std::string{};
        FuzzCheck(Json::ReadString(object, key.c_str()) == text, "ReadString of " + key);
    }
    constexpr const char* kAbsent = "\x01no such key";
    if (!object.contains(kAbsent))
        FuzzCheck(Json::ReadInt(object, kAbsent) == 0 && Json::ReadString(object, kAbsent).empty(),
                  "a missing member reads as 0 and \"\"");
}

// Parse keeps the depth limit, so this recursion is bounded by it.
void Walk(const JsonObject& v) {
    CheckToInt(v);
    if (v.is_object()) CheckMembers(v);
    else FuzzCheck(Json::ReadInt(v, "a") == 0 && Json::ReadString(v, "a").empty(), "members of a non-object");
    if (v.is_structured())
        for (const JsonObject& child : v) Walk(child);
}

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = -1;
        if (b < 0x80) extra = 0;
        else if (b >= 0xC2 && b <= 0xDF) extra = 1;
        else if (b >= 0xE0 && b <= 0xEF) extra = 2;
        else if (b >= 0xF0 && b <= 0xF4) extra = 3;
        if (extra < 0 || s.size() - i <= static_cast<std::size_t>(extra)) return false;
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kShortest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Any bytes as a string value: the written text is JSON, and valid UTF-8 comes back unchanged.
void CheckWriteText(std::string_view bytes) {
    const JsonObject value = std::string(bytes);
    std::optional<JsonObject> back = Json::Parse(Json::Write(value));
    FuzzCheck(back && back->is_string(), "written text parses back as a string");
    if (IsUtf8(bytes)) FuzzCheck(*back == value, "valid UTF-8 is written unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (std::optional<JsonObject> parsed = Json::Parse(bytes)) {
        Walk(*parsed);
        std::optional<JsonObject> again = Json::Parse(Json::Write(*parsed));
        FuzzCheck(again && *again == *parsed, "written JSON parses back the same: " + Json::Write(*parsed));
    }
    CheckWriteText(bytes);
    return 0;
}
