#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "e2e/GameSession.h"
#include "engine/Json.h"

// The real game, headless, on the shipped content with its own settings.json
// (the addresses of a test's local servers, this build numbered 3), driven
// one frame at a time so a test counts frames, never seconds. Owns the run's
// folders and the live session.
class WebGame {
public:
    static constexpr int kBuild = 3;

    WebGame();

    // Writes settings.json with these addresses ("" turns a feature off).
    void Settings(const std::string& versionUrl, const std::string& storeLinkUrl = "",
                  const std::string& feedbackUrl = "", const std::string& anotherGameUrl = "");
    // Starts the game on that content; `flags` go before the script's.
    void Start(std::vector<std::string> flags = {"--allow-loopback-http"});

    // One frame of the headless loop, then the screen.
    std::optional<engine::JsonObject> Frame();
    // Frames until `done` holds for the screen; the screen then, or nullopt if the game stopped first.
    std::optional<engine::JsonObject> FramesUntil(const std::function<bool(const engine::JsonObject&)>& done);
    void Send(const std::string& command) { session_->Send(command); }
    int Finish() { return session_->Finish(); }
    bool Maps(const std::string& part) const { return session_->Maps(part); }
    std::string Err() const { return session_ ? session_->err : ""; }
    std::string Log() const { return run.File("vornstory.log"); }
    // The log's lines that start with `prefix`.
    std::vector<std::string> LogLines(const std::string& prefix) const;

    // A control of a screen dump; null when it is not shown.
    static const engine::JsonObject* Control(const engine::JsonObject& dump, const std::string& id);
    static std::string Text(const engine::JsonObject& dump, const std::string& id);
    static bool Usable(const engine::JsonObject& dump, const std::string& id);

    GameRun run;
    std::filesystem::path content;
    int frames = 0;   // frames run since the start

private:
    std::unique_ptr<GameSession> session_;
};
