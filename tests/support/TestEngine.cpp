#include "support/TestEngine.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "engine/Json.h"
#include "engine/PointerInput.h"

std::filesystem::path TestEngine::FreshFolder() {
    static std::atomic<int> counter{0};
    auto path = std::filesystem::temp_directory_path() /
                ("vorn-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can be reused, so leftovers under the same name are cleared first.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

// Members are built in the header's order: the folder exists before `data`, and the services
// before `engine`.
TestEngine::TestEngine(engine::FileCalls& calls)
    : folder(FreshFolder()),
      data(folder.string(), calls),
      engine(engine::Services{log, data, random, clock, audio, VORN_SOURCE_CONTENT_DIR}) {
    // The sink captures `this`, so the object must stay where it was built.
    log.SetSink([this](std::string_view line) { lines.emplace_back(line); });
    clock.Set(*engine::LocalClock::ParseIso("2026-01-02T10:00:00"));
}

TestEngine::~TestEngine() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void TestEngine::Run(double seconds) {
    // The small tolerance keeps rounding from adding a frame. Game time must be advancing, as the
    // loop has no other limit.
    const double end = engine.Time().time + seconds - 1e-9;
    while (engine.Time().time < end) Frame();
}

engine::Control& TestEngine::Find(std::string_view id) {
    engine::Control* control = engine.FindControl(id);
    if (!control) throw std::logic_error("no control " + std::string(id));
    return *control;
}

void TestEngine::Tap(std::string_view id) {
    const engine::Point at = Find(id).ScreenRect().Center();
    // A tap starts and ends within one moment, so a finger of its own holds nothing another one pressed.
    engine::PointerInput finger(engine);
    finger.Press(at);
    finger.Release(at);
}

std::string TestEngine::ReadFile(const std::string& name) const {
    std::ifstream in(data.PathOf(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int TestEngine::SavedInt(const std::string& file, const std::string& key) const {
    const std::optional<engine::JsonObject> object = engine::Json::Parse(ReadFile(file));
    if (!object) throw std::logic_error("unreadable " + file);
    return engine::Json::ReadInt(*object, key.c_str());
}

void TestEngine::WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream out(data.PathOf(name), std::ios::binary);
    out << text;
}

bool TestEngine::HasLine(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::vector<std::string> TestEngine::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}
