#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The balance simulator's flags, parsed from argv.
struct SimOptions {
    int set = 0;
    int templateIndex = 0;
    int runs = 100;
    std::uint32_t seed = 1;
    std::string dataDir;     // empty: a new character's level-1 rolls each run
    std::string contentDir;  // empty: the shipped content
    double maxSeconds = 1200;  // virtual seconds before a run counts as a stalemate
    bool help = false;

    // Returns an error message for a bad command line.
    std::optional<std::string> Parse(int argc, char** argv);
    static const char* Help();
};
