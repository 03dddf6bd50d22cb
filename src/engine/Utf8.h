#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 helpers that never cut a character in two.
class Utf8 {
public:
    // The code points of valid text; invalid bytes become U+FFFD.
    static std::vector<char32_t> Decode(std::string_view text);
    static std::string Encode(char32_t codePoint);
    static std::string Encode(const std::vector<char32_t>& codePoints);
    // The text with invalid sequences replaced by U+FFFD.
    static std::string Valid(std::string_view text);
    // At most `count` code points from the start.
    static std::string Prefix(std::string_view text, std::size_t count);
    static std::string DropLast(std::string_view text);
    static std::size_t Length(std::string_view text) { return Decode(text).size(); }
};

}  // namespace engine
