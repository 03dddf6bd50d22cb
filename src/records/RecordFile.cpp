#include "records/RecordFile.h"

#include <cstdio>
#include <utility>

#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"

namespace {

// The object in a text, or nullopt when the text is not JSON or not an object.
std::optional<engine::JsonObject> ParseObject(const std::string& text) {
    auto parsed = engine::Json::Parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

}  // namespace

RecordFile::RecordFile(std::string fileName, std::string title)
    : fileName_(std::move(fileName)), title_(std::move(title)) {}

bool RecordFile::Exists(engine::Engine& engine) const { return engine.Data().Exists(fileName_); }

std::optional<engine::JsonObject> RecordFile::Read(engine::Engine& engine) const {
    if (!Exists(engine)) return std::nullopt;
    std::optional<std::string> text = engine.Data().ReadText(fileName_);
    if (!text) return Recover(engine, "could not be read");
    auto parsed = engine::Json::Parse(*text);
    if (!parsed) return Recover(engine, "is not valid JSON");
    if (!parsed->is_object()) return Recover(engine, "does not hold a JSON object");
    return parsed;
}

std::optional<engine::JsonObject> RecordFile::Recover(engine::Engine& engine, const std::string& why) const {
    engine::DataFolder& data = engine.Data();
    std::optional<std::string> aside = data.MoveAside(fileName_, Stamp(engine.Clock().NowLocal()));
    // When the rename fails the bytes stay in place; the next replace keeps them as the backup.
    const std::string kept = aside ? "its bytes were kept as " + *aside : "it could not be moved aside";

    std::optional<std::string> backupText = data.ReadText(engine::DataFolder::BackupName(fileName_));
    std::optional<engine::JsonObject> backup = backupText ? ParseObject(*backupText) : std::nullopt;
    engine.GetLog().Write("save file " + fileName_ + " " + why + "; " + kept + "; " +
                          (backup ? "restored the last good copy" : "starting a new record"));
    engine.PostNotice("存檔「" + title_ + "」已損毀，" + (backup ? "已改用上次的備份。" : "已建立新的紀錄。"));
    // The good copy goes back byte for byte, so the main file is whole again before any save.
    if (backup) WriteText(engine, *backupText);
    return backup;
}

bool RecordFile::Write(engine::Engine& engine, const engine::JsonObject& object) const {
    return WriteText(engine, engine::Json::Write(object));
}

bool RecordFile::WriteText(engine::Engine& engine, const std::string& text) const {
    if (engine.Data().ReplaceAtomically(fileName_, text)) return true;
    engine.GetLog().Write("could not write save file " + fileName_);
    return false;
}

std::string RecordFile::Stamp(const engine::DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}
