#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The program's flags, parsed from argv.
struct CommandLine {
    bool windowed = true;
    bool fullscreen = false;
    bool headless = false;
    bool mute = false;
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

    // Returns an error message for a bad command line.
    std::optional<std::string> Parse(int argc, char** argv);
    static const char* Help();
};
