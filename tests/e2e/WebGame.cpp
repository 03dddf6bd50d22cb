/*
 * Lays out a content folder of links with a settings file of its own, runs the game on it as a
 * session and reads back its screen dumps and log. The constructor already writes settings with no
 * addresses. A test may write others with Settings, then calls Start, without which Frame and
 * FramesUntil have no session to drive.
 */
#include "e2e/WebGame.h"

#include <fstream>
#include <sstream>

WebGame::WebGame() {
    // The shipped content through links, all but the settings, which each test writes.
    content = run.folder / "content";
    std::filesystem::create_directories(content);
    // The settings file gets no link, since the stream in Settings would follow it and overwrite
    // the shipped one.
    for (const auto& entry : std::filesystem::directory_iterator(VORN_SOURCE_CONTENT_DIR))
        if (entry.path().filename() != "settings.json")
            std::filesystem::create_symlink(entry.path(), content / entry.path().filename());
    Settings("");
}

void WebGame::Settings(const std::string& versionUrl, const std::string& storeLinkUrl, const std::string& feedbackUrl,
                       const std::string& anotherGameUrl) {
    engine::JsonObject settings;
    settings["versionNumber"] = kBuild;
    settings["versionUrl"] = versionUrl;
    settings["storeLinkUrl"] = storeLinkUrl;
    settings["feedbackUrl"] = feedbackUrl;
    settings["anotherGameUrl"] = anotherGameUrl;
    settings["adProvider"] = "none";
    std::ofstream(content / "settings.json") << engine::Json::Write(settings);
}

void WebGame::Start(std::vector<std::string> flags) {
    flags.insert(flags.begin(), {"--content", content.string()});
    session_ = std::make_unique<GameSession>(run, flags);
}

std::optional<engine::JsonObject> WebGame::Frame() {
    session_->Send("wait 0.01");   // less than a frame: exactly one frame runs
    ++frames;
    return session_->Dump();
}

std::optional<engine::JsonObject> WebGame::FramesUntil(const std::function<bool(const engine::JsonObject&)>& done) {
    // A cap far beyond any case (an hour of game time), so a broken game fails instead of hanging.
    for (int i = 0; i < 216000; ++i) {
        std::optional<engine::JsonObject> dump = Frame();
        // An empty dump passes straight through, so the caller sees nullopt both for a game that
        // stopped and for a spent cap.
        if (!dump || done(*dump)) return dump;
    }
    return std::nullopt;
}

std::vector<std::string> WebGame::LogLines(const std::string& prefix) const {
    std::istringstream text(Log());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

const engine::JsonObject* WebGame::Control(const engine::JsonObject& dump, const std::string& id) {
    // The pointer returned points into the dump, so the dump must outlive it.
    for (const auto& control : dump["controls"])
        if (control["id"] == id) return &control;
    return nullptr;
}

std::string WebGame::Text(const engine::JsonObject& dump, const std::string& id) {
    const engine::JsonObject* control = Control(dump, id);
    return control ? control->value("text", "") : "";
}

bool WebGame::Usable(const engine::JsonObject& dump, const std::string& id) {
    const engine::JsonObject* control = Control(dump, id);
    // A control that is missing and one without the field both count as not usable.
    return control && control->value("interactable", false);
}
