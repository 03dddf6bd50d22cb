/*
 * Runs the game binary as a child process from start to exit, with its three standard streams tied
 * to files. Once the child has ended, its captured output is read back into `out` and `err`. Each
 * object has a folder of its own; the game gets the `data` folder inside it, while the script and
 * captured streams lie beside `data`, out of reach of the methods that look up the game's files.
 */
#include "e2e/GameRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// A file that cannot be opened reads as an empty string, so File gives the same answer for an
// absent and an empty file; Exists tells them apart.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

GameRun::GameRun() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side, and the counter separates
    // objects within one process: process 4711 gets vorn-e2e-4711-0, then vorn-e2e-4711-1.
    folder = std::filesystem::temp_directory_path() /
             ("vorn-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier process may have the same name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
}

GameRun::~GameRun() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

int GameRun::Run(const std::string& script, const std::vector<std::string>& flags) {
    const auto scriptPath = folder / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the child starts.
    std::ofstream(scriptPath) << script;
    std::vector<std::string> all = flags;
    all.insert(all.end(), {"--script", scriptPath.string()});
    return RunWith(all);
}

int GameRun::RunWith(const std::vector<std::string>& flags, const std::string& input) {
    const auto outPath = folder / "stdout.txt";
    const auto errPath = folder / "stderr.txt";
    std::vector<std::string> args{VORN_BINARY, "--headless", "--data-dir", (folder / "data").string()};
    args.insert(args.end(), flags.begin(), flags.end());
    // These pointers refer into the strings of `args`, so `args` must be complete before the loop
    // and stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    out = Slurp(outPath);
    err = Slurp(errPath);
    // A child ended by a signal has no exit status and gives -1, as does a failed spawn.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GameRun::File(const std::string& name) const { return Slurp(folder / "data" / name); }

void GameRun::WriteFile(const std::string& name, const std::string& text) const {
    std::ofstream(folder / "data" / name, std::ios::binary) << text;
}

bool GameRun::Exists(const std::string& name) const { return std::filesystem::exists(folder / "data" / name); }

std::vector<std::string> GameRun::FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(folder / "data")) {
        std::string name = entry.path().filename().string();
        // Matches come in directory order, which is unspecified, so callers must not rely on it.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}
