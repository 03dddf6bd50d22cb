#pragma once
#include <string>
#include <string_view>

namespace engine {

// The checks a web address passes before the game fetches or opens it, and
// the quoting of untrusted text (a downloaded address) in a log line.
class WebAddress {
public:
    // "https://" (any case) and a host, with no space or control character anywhere.
    static bool IsHttps(std::string_view url);
    // The same for "http://" or "https://": what the system browser may be handed.
    static bool IsWeb(std::string_view url);
    // Plain http to 127.0.0.1 (with or without a port), which test servers use.
    static bool IsLoopbackHttp(std::string_view url);
    // The text without ASCII white space at either end.
    static std::string Trim(std::string_view text);
    // At most kLogLength bytes, cut on a character, control characters escaped, in quotes.
    static std::string ForLog(std::string_view text);
    // The same without the quotes and the cut: control characters escaped, invalid UTF-8 replaced.
    static std::string Printable(std::string_view text);

    static constexpr std::size_t kLogLength = 120;
};

}  // namespace engine
