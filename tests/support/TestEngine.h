#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Control.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/SilentAudioDevice.h"
#include "support/ScriptedRandom.h"

// A headless engine on a fresh temporary data folder, with scripted random
// numbers, a set clock, silent audio and the log captured line by line; and the
// one way the tests find a control and tap it.
class TestEngine {
public:
    // `calls` lets a test make the data folder's system calls fail.
    explicit TestEngine(engine::FileCalls& calls = engine::FileCalls::System());
    ~TestEngine();

    // A new empty folder under the system's temporary folder, named for this test process.
    static std::filesystem::path FreshFolder();

    // Runs frames of 1/60 s until `seconds` of scaled game time have passed.
    void Run(double seconds);
    void Frame() { engine.Frame(1.0f / 60); }

    // The control with that id in the overlay or on the current screen, as the automation finds it;
    // throws, naming the id, when there is none, so the test stops at the missing control.
    engine::Control& Find(std::string_view id);
    template <class T>
    T& FindAs(std::string_view id) {
        return dynamic_cast<T&>(Find(id));
    }
    // A finger pressed and lifted on the middle of the control, as the player taps it: whatever lies
    // on top there takes the tap.
    void Tap(std::string_view id);

    std::string ReadFile(const std::string& name) const;
    // A whole-number member of a save file as it is on disk now; throws when the file is no JSON object.
    int SavedInt(const std::string& file, const std::string& key) const;
    void WriteFile(const std::string& name, const std::string& text) const;
    bool HasLine(const std::string& line) const;
    // Names of the entries in the data folder, sorted.
    std::vector<std::string> Entries() const;

    std::filesystem::path folder;
    engine::Log log;
    std::vector<std::string> lines;
    engine::DataFolder data;
    ScriptedRandom random;
    engine::LocalClock clock;
    engine::SilentAudioDevice audio;
    engine::Engine engine;
};
