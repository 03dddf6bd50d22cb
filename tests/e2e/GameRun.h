#pragma once
#include <filesystem>
#include <string>
#include <vector>

// One run of the real game binary, headless, on its own temporary data
// folder: write files into the folder, run a script, read what it printed
// and the files it left.
class GameRun {
public:
    GameRun();
    ~GameRun();

    // Runs the script; returns the exit status. Extra flags go before --script.
    int Run(const std::string& script, const std::vector<std::string>& flags = {});
    // Runs with these flags after --headless --data-dir and standard input read from `input`.
    int RunWith(const std::vector<std::string>& flags, const std::string& input = "/dev/null");

    std::string File(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& text) const;
    bool Exists(const std::string& name) const;
    // Names of the files in the data folder that start with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const;

    std::filesystem::path folder;
    std::string out;
    std::string err;
};
