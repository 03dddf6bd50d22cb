#pragma once
#include <optional>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Json.h"

namespace engine {
class Engine;
struct DateTime;
}  // namespace engine

// One record's save file in the data folder: reads it as a JSON object and
// replaces it whole. It owns the recovery of a damaged file and the player's
// notices about the file:
// - a file that is not a JSON object, larger than a real save, unreadable, or
//   not a regular file at all is moved aside with its bytes intact, and the
//   last good copy ("<name>.bak", left by every replace) takes its place when
//   it is an object;
// - a missing file whose last good copy survived is brought back from it;
// - a save that cannot be written is logged with its cause every time, retried
//   at the next save, and told to the player once per run of failures; a save
//   staged in a SaveTogether group counts as failed when the group does.
// The record itself decides what "no object" means (a new record).
class RecordFile {
public:
    // `fileName` as the data folder names it ("/VornStoryPlayerSys.json"); `title` is the
    // record's name in the player's notice ("角色資料").
    RecordFile(std::string fileName, std::string title);

    const std::string& FileName() const { return fileName_; }
    // Whether there is a save to load: the file, something in its place, or its last good copy.
    bool Exists(engine::Engine& engine) const;

    // The file's object; nullopt when there is no save, or it was damaged and no good copy was left.
    std::optional<engine::JsonObject> Read(engine::Engine& engine) const;
    // Replaces the file with the object's compact text; false when it could not be written. While a
    // SaveTogether is open the text is staged, true, and the group's outcome is told when it closes.
    bool Write(engine::Engine& engine, const engine::JsonObject& object) const;

    // "20260102-100000": the suffix a damaged file is kept under.
    static std::string Stamp(const engine::DateTime& local);
    // The player's words for why a save could not be written ("儲存空間已滿").
    static std::string CauseText(int errorCode);

private:
    // Moves a damaged entry aside, tells the player, and brings back the last good copy if any.
    std::optional<engine::JsonObject> Recover(engine::Engine& engine, const std::string& why) const;
    // The main file is gone: its last good copy comes back when there is one.
    std::optional<engine::JsonObject> RestoreMissing(engine::Engine& engine) const;
    // The last good copy as text and object; a damaged copy is moved aside too.
    std::optional<std::pair<std::string, engine::JsonObject>> GoodBackup(engine::Engine& engine) const;
    std::string MoveAside(engine::Engine& engine, const std::string& name) const;
    bool WriteText(engine::Engine& engine, const std::string& text) const;
    // Logs a failed write and tells the player at the first of a run of failures; true when it was saved.
    bool Report(engine::Engine& engine, const std::optional<engine::DataFolder::Failure>& failure) const;

    std::string fileName_;
    std::string title_;
    // True from a failed write until the next one that succeeds.
    mutable bool failing_ = false;
};
