#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/RandomGenerator.h"
#include "engine/SilentAudioDevice.h"

// A headless engine for one fuzz input: its own fresh data folder in memory
// (removed with it), a fixed random seed and clock, silent
// audio and a log that goes nowhere, so every run of an input is the same and
// quiet. It owns the folder and every service the engine is given.
class FuzzEngine {
public:
    FuzzEngine();
    ~FuzzEngine();
    FuzzEngine(const FuzzEngine&) = delete;
    FuzzEngine& operator=(const FuzzEngine&) = delete;

    void WriteFile(const std::string& name, std::string_view bytes) const;
    // Names in the data folder that start with `prefix` (a name as the folder spells it, "/X.json").
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const;

    std::filesystem::path folder;
    engine::Log log;
    engine::DataFolder data;
    engine::RandomGenerator random{7};
    engine::LocalClock clock;
    engine::SilentAudioDevice audio;
    engine::Engine engine;
};
