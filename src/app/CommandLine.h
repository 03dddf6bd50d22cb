#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The program's flags, parsed from argv.
struct CommandLine {
    bool windowed = true;
    bool fullscreen = false;
    bool headless = false;
    bool mute = false;
    bool quitAfterFirstFrame = false;   // a timed start: the window closes once its first frame is shown
    bool verbose = false;
    bool help = false;
    bool version = false;
    bool checkContent = false;
    std::string checkContentDir;
    std::string content;
    std::string dataDir;
    std::string script;
    std::optional<std::uint32_t> seed;
    std::optional<std::int64_t> clock;
    // Test runs (headless only): plain http to 127.0.0.1 in settings and requests, and
    // the web timeouts in milliseconds (connect, total, low-speed window).
    bool allowLoopbackHttp = false;
    std::optional<std::array<int, 3>> httpTimeouts;
    // Test runs (headless only): the libcurl to open instead of the system's (one that is not there).
    std::string httpLibrary;

    // Returns an error message for a bad command line.
    std::optional<std::string> Parse(int argc, char** argv);
    static const char* Help();
};
