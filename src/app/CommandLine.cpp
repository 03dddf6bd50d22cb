#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "engine/LocalClock.h"

namespace {

// "C,T,L": three whole numbers of milliseconds, 1 to 600000 each.
std::optional<std::array<int, 3>> ParseTimeouts(std::string_view text) {
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // from_chars needs no terminating zero and skips no blanks, so "3000, 10000,5000" fails at
        // the space.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), values[i]);
        // A number too large for int is reported through ec, so the range test only looks at a
        // value that was really read.
        if (ec != std::errc{} || values[i] < 1 || values[i] > 600000) return std::nullopt;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        // The comma is demanded between numbers but not after the last: the first pass over
        // "3000,10000,5000" leaves ",10000,5000", the third leaves nothing.
        if (i + 1 < values.size()) {
            if (!text.starts_with(',')) return std::nullopt;
            text.remove_prefix(1);
        }
    }
    // Leftover text, such as a fourth number or the unit in "1,2,3ms", makes the whole value
    // invalid.
    if (!text.empty()) return std::nullopt;
    return values;
}

}  // namespace

const char* CommandLine::Help() {
    return "Usage: vornstory [options]\n"
           "  --windowed              play in a window (default)\n"
           "  --fullscreen            play full screen\n"
           "  --data-dir DIR          keep saves and the log in DIR\n"
           "  --content DIR           run on another content folder\n"
           "  --seed N                fix the random numbers\n"
           "  --clock ISO-TIME        set the local date and time, e.g. 2026-01-02T10:00:00\n"
           "  --mute                  no sound device\n"
           "  --quit-after-first-frame  quit once the first frame is shown (for timing a start)\n"
           "  --verbose               also print the diagnostic log on standard error\n"
           "  --headless --script FILE  run with no window, driven by a script (FILE - reads stdin)\n"
           "  --script FILE           in a window: the script drives the play on the real clock from the\n"
           "                          first shown frame (wait S, await ID [S]; a script of one quit line\n"
           "                          ends at the first frame)\n"
           "  --check-content [DIR]   check a content folder (the shipped one by default) and exit\n"
           "  --allow-loopback-http   with --headless: web addresses may be plain http to 127.0.0.1 (test servers)\n"
           "  --http-timeouts C,T,L   with --headless: connect, total and low-speed timeouts in milliseconds\n"
           "  --http-library FILE     with --headless: the libcurl to open at the first web request\n"
           "  --version               print the version and exit\n"
           "  --help                  print this help and exit\n";
}

std::optional<std::string> CommandLine::Parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // An empty value is refused like a missing one: `--data-dir ""` must never mean the default folder.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--windowed") windowed = true, fullscreen = false;
        else if (arg == "--fullscreen") fullscreen = true, windowed = false;
        else if (arg == "--headless") headless = true;
        else if (arg == "--mute") mute = true;
        else if (arg == "--quit-after-first-frame") quitAfterFirstFrame = true;
        else if (arg == "--verbose") verbose = true;
        else if (arg == "--help" || arg == "-h") help = true;
        else if (arg == "--version") version = true;
        else if (arg == "--data-dir") {
            if (!value(dataDir)) return "--data-dir needs a folder";
        } else if (arg == "--content") {
            if (!value(content)) return "--content needs a folder";
        } else if (arg == "--script") {
            if (!value(script)) return "--script needs a file (or -)";
        } else if (arg == "--seed") {
            if (!value(text)) return "--seed needs a number";
            std::uint32_t n = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc{} || end != text.data() + text.size()) return "--seed needs a number, got " + text;
            seed = n;
        } else if (arg == "--clock") {
            if (!value(text)) return "--clock needs an ISO time";
            clock = engine::LocalClock::ParseIso(text);
            if (!clock) return "--clock needs a time like 2026-01-02T10:00:00, got " + text;
        } else if (arg == "--allow-loopback-http") {
            allowLoopbackHttp = true;
        } else if (arg == "--http-timeouts") {
            if (!value(text)) return "--http-timeouts needs CONNECT,TOTAL,LOW-SPEED milliseconds";
            httpTimeouts = ParseTimeouts(text);
            if (!httpTimeouts) return "--http-timeouts needs three numbers of milliseconds like 3000,10000,5000, got " + text;
        } else if (arg == "--http-library") {
            if (!value(httpLibrary)) return "--http-library needs a library file";
        } else if (arg == "--check-content") {
            checkContent = true;
            if (i + 1 < argc && argv[i + 1][0] == '\0') return "--check-content needs a folder, or no value";
            if (i + 1 < argc && argv[i + 1][0] != '-') checkContentDir = argv[++i];
        } else {
            return "unknown option " + std::string(arg);
        }
    }
    if (headless && script.empty()) return std::string("--headless needs --script FILE");
    // A window reading standard input would stall its frames until a line came.
    if (!headless && script == "-") return std::string("--script - (standard input) needs --headless");
    // A player's run never fetches over plain http nor changes the timeouts.
    if (!headless && allowLoopbackHttp) return std::string("--allow-loopback-http needs --headless");
    if (!headless && httpTimeouts) return std::string("--http-timeouts needs --headless");
    if (!headless && !httpLibrary.empty()) return std::string("--http-library needs --headless");
    return std::nullopt;
}
