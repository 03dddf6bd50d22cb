#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/Json.h"

class GameRun;

// A live run of the real game binary, headless, on a GameRun's data folder,
// fed one command at a time so a test can read the screen and decide its next
// move (a battle's turns come when the dice say, not at fixed times). It owns
// the child process and both pipe ends.
class GameSession {
public:
    GameSession(const GameRun& run, const std::vector<std::string>& flags = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Sends one script command; the game runs it before reading the next.
    void Send(const std::string& command);
    // The screen as the `dump` command prints it; nullopt once the game has stopped (a failed command).
    std::optional<engine::JsonObject> Dump();
    // Quits, waits for the game and returns its exit status; `err` then holds its error output.
    int Finish();
    // Whether a file whose path holds `part` is mapped into the running game (its /proc maps).
    bool Maps(const std::string& part) const;

    std::string err;

private:
    pid_t pid_ = -1;
    std::FILE* in_ = nullptr;   // the game's standard input
    std::FILE* out_ = nullptr;  // its standard output
    std::string errPath_;
    std::optional<int> status_;
};
