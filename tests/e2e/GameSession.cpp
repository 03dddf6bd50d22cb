#include "e2e/GameSession.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "e2e/GameRun.h"

extern char** environ;

GameSession::GameSession(const GameRun& run, const std::vector<std::string>& flags) {
    // A game that stops early closes its end of the pipe; writing then must fail, not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    errPath_ = (run.folder / "session-stderr.txt").string();
    std::vector<std::string> args{VORN_BINARY, "--headless", "--data-dir", (run.folder / "data").string()};
    args.insert(args.end(), flags.begin(), flags.end());
    args.insert(args.end(), {"--script", "-"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int toGame[2], fromGame[2];
    // Returning here leaves both streams null and pid_ at -1, so Finish later reports -1.
    if (pipe(toGame) != 0) return;
    if (pipe(fromGame) != 0) {
        close(toGame[0]);
        close(toGame[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child drops its copies of the test's pipe ends. If it kept the write end of its own
    // input, it would never see that input end.
    posix_spawn_file_actions_addclose(&actions, toGame[1]);
    posix_spawn_file_actions_addclose(&actions, fromGame[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The test drops the child's ends. With fromGame[1] still open here, a stopped game would not
    // produce end of file and Dump would block forever.
    close(toGame[0]);
    close(fromGame[1]);
    in_ = fdopen(toGame[1], "w");
    out_ = fdopen(fromGame[0], "r");
}

GameSession::~GameSession() { Finish(); }

void GameSession::Send(const std::string& command) {
    if (!in_) return;
    std::fputs((command + "\n").c_str(), in_);
    // Without the flush the command could stay in the buffer while Dump waits for an answer to it.
    std::fflush(in_);
}

std::optional<engine::JsonObject> GameSession::Dump() {
    Send("dump");
    if (!out_) return std::nullopt;
    std::string line;
    for (int c = std::fgetc(out_); c != EOF && c != '\n'; c = std::fgetc(out_)) line += static_cast<char>(c);
    if (line.empty()) return std::nullopt;
    return engine::Json::Parse(line);
}

int GameSession::Finish() {
    // The destructor calls Finish again after a test already has; the stored status keeps the
    // child from being waited for twice.
    if (status_) return *status_;
    if (in_) {
        Send("quit");
        std::fclose(in_);
        in_ = nullptr;
    }
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    if (out_) {
        std::fclose(out_);
        out_ = nullptr;
    }
    // The error file is read only after the wait, when the game has finished writing to it.
    std::ifstream file(errPath_);
    std::ostringstream text;
    text << file.rdbuf();
    err = text.str();
    status_ = pid_ > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return *status_;
}

bool GameSession::Maps(const std::string& part) const {
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(part) != std::string::npos) return true;
    return false;
}
