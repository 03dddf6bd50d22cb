#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "engine/Json.h"

// One end-to-end run kept as data: a folder holding run.json (the saves to write, the steps to play
// and what each must leave; e2e/runs/README.md gives its form), the steps' scripts and any content
// files to lay over the shipped content. Playing it runs the real binary on its own temporary data
// folder and reports every difference as a test failure naming the step.
class KeptRun {
public:
    explicit KeptRun(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void Play();

private:
    std::string SaveText(const engine::JsonObject& save) const;
    void LayContent(const std::string& fixture);
    std::vector<std::string> Flags(const engine::JsonObject& step) const;
    void PlayStep(const engine::JsonObject& step, const std::string& where);
    void ExpectDumps(const engine::JsonObject& checks, const std::string& where);
    void ExpectFile(const std::string& name, const engine::JsonObject& check, const std::string& where);

    std::filesystem::path folder_;
    GameRun run_;
    std::filesystem::path content_;  // the laid content, when the folder has some
};
