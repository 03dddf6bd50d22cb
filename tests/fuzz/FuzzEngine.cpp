/*
 * Gives one fuzz run a folder no other run shares, an engine working over it, and raw access to
 * its files, so input can be planted before a record opens and the leftovers listed afterwards.
 */
#include "fuzz/FuzzEngine.h"

#include <fstream>
#include <unistd.h>

namespace {

// In memory when the machine has /dev/shm: every save syncs its file, which on a disk
// costs more than all the rest of a run.
std::filesystem::path TemporaryRoot() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

std::filesystem::path FreshFolder() {
    static int counter = 0;
    // The process id keeps parallel fuzzers apart and the counter keeps engines within one process
    // apart, as in vorn-fuzz-812-0 and vorn-fuzz-812-1.
    auto path = TemporaryRoot() /
                ("vorn-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An aborted run never reaches its destructor, so a reused process id can meet an old folder
    // here.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace

FuzzEngine::FuzzEngine()
    : folder(FreshFolder()),
      data(folder.string()),
      engine(engine::Services{log, data, random, clock, audio, VORN_SOURCE_CONTENT_DIR}) {
    clock.Set(*engine::LocalClock::ParseIso("2026-01-02T10:00:00"));
}

FuzzEngine::~FuzzEngine() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void FuzzEngine::WriteFile(const std::string& name, std::string_view bytes) const {
    std::ofstream(data.PathOf(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FuzzEngine::FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = "/" + entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}
