/*
 * Turns UTF-8 bytes into code points and back; the editing helpers decode, change the vector and
 * encode again. Because Decode replaces whatever is malformed with U+FFFD, their results are
 * well-formed UTF-8 even for broken input.
 */
#include "engine/Utf8.h"

namespace engine {

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);  // a stray byte or a sequence cut off at the end
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. C3 A9
        // gives 3, then 3 << 6 | 0x29 = U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest value each length may carry; C0 80 decodes to 0, below 0x80, and is refused
        // as overlong.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Skipping one byte, not the whole sequence, keeps a good character behind a bad lead:
            // C3 41 gives U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Expects a code point Decode could return, as the range is not checked here. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
std::string Utf8::Encode(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string Utf8::Encode(const std::vector<char32_t>& codePoints) {
    std::string s;
    for (char32_t cp : codePoints) s += Encode(cp);
    return s;
}

std::string Utf8::Valid(std::string_view text) { return Encode(Decode(text)); }

std::string Utf8::Prefix(std::string_view text, std::size_t count) {
    auto cps = Decode(text);
    if (cps.size() > count) cps.resize(count);
    return Encode(cps);
}

// Removes one code point, so a letter followed by a combining accent loses just the accent; empty
// text stays empty.
std::string Utf8::DropLast(std::string_view text) {
    auto cps = Decode(text);
    if (!cps.empty()) cps.pop_back();
    return Encode(cps);
}

}  // namespace engine
