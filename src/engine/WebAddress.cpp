/*
 * Checks addresses by their text alone, without resolving or fully parsing them, and prepares text
 * for display in logs. The scheme checks share a case-blind prefix match and a scan for blanks and
 * control bytes; ForLog and Printable share one escaping routine.
 */
#include "engine/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/Utf8.h"

namespace engine {

namespace {

// The prefix must be in lower case, since just the text's side is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative there and count as
// control characters. As it is, they pass.
bool Clean(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

// The scheme's prefix and a host right after it.
bool HasSchemeAndHost(std::string_view url, std::string_view prefix) {
    if (!StartsWithNoCase(url, prefix) || url.size() == prefix.size()) return false;
    const char first = url[prefix.size()];
    return first != '/' && first != '?' && first != '#' && first != ':' && first != '@' && Clean(url);
}

// Control characters as \xNN (and quotes and backslashes too when asked), invalid UTF-8 replaced.
std::string Escaped(std::string_view text, bool quotes) {
    std::string out;
    for (char c : Utf8::Valid(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (quotes && (c == '"' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            // Four characters and the terminator fit the buffer; a newline becomes \x0A.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

bool WebAddress::IsHttps(std::string_view url) { return HasSchemeAndHost(url, "https://"); }

bool WebAddress::IsWeb(std::string_view url) { return IsHttps(url) || HasSchemeAndHost(url, "http://"); }

bool WebAddress::IsLoopbackHttp(std::string_view url) {
    constexpr std::string_view kHost = "http://127.0.0.1";
    if (!StartsWithNoCase(url, kHost) || !Clean(url)) return false;
    return url.size() == kHost.size() || url[kHost.size()] == ':' || url[kHost.size()] == '/';
}

std::string WebAddress::Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string WebAddress::ForLog(std::string_view text) {
    // The limit counts bytes before escaping, so the result can be longer. If a two-byte character
    // fills bytes 119 and 120, the cut moves back from 120 to 119.
    std::size_t length = std::min(text.size(), kLogLength);
    // Never cut a character in two: back up over continuation bytes.
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    // The ellipsis stands outside the quotes, so it can't be mistaken for part of the text.
    return "\"" + Escaped(text.substr(0, length), true) + "\"" + (length < text.size() ? "…" : "");
}

std::string WebAddress::Printable(std::string_view text) { return Escaped(text, false); }

}  // namespace engine
