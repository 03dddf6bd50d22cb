#pragma once
#include <optional>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Json.h"
#include "records/RecordShape.h"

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
// - a file that is an object but not of the record's shape (a number written as text, a key the game
//   always writes missing) is moved aside too; its last good copy takes its place when that has the
//   shape, else the file is read as it stands and written back as it reads, so the next start finds a
//   good file and the next save's backup is one;
// - a missing file whose last good copy survived is brought back from it;
// - a save that cannot be written is logged with its cause every time, retried
//   at the next save, and told to the player once per run of failures; a save
//   staged in a SaveTogether group counts as failed when the group does.
// The record itself decides what "no object" means (a new record).
class RecordFile {
public:
    // `fileName` as the data folder names it ("/VornStoryPlayerSys.json"); `title` is the
    // record's name in the player's notice ("角色資料"); `shape` what the game writes into the file.
    RecordFile(std::string fileName, std::string title, RecordShape shape = {});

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
    // A last copy: the text that goes back in place and the object the record reads from it.
    struct Copy {
        std::string text;
        engine::JsonObject object;
        bool odd;  // an object, but not of the record's shape: it goes back as it reads
    };

    // Moves a damaged entry aside, tells the player, and brings back the last good copy if any.
    std::optional<engine::JsonObject> Recover(engine::Engine& engine, const std::string& why) const;
    // The main file is gone: its last good copy comes back when there is one.
    std::optional<engine::JsonObject> RestoreMissing(engine::Engine& engine) const;
    // The main file is an object but odd: kept aside, and the good copy or the file as it reads takes its place.
    std::optional<engine::JsonObject> ReadOdd(engine::Engine& engine, const engine::JsonObject& object,
                                              const std::string& oddity) const;
    // The last copy, when it holds the record. A damaged copy is moved aside, so no save replaces it; an
    // odd one is copied aside and stays until the record is back in place (DropOddBackup).
    std::optional<Copy> Backup(engine::Engine& engine) const;
    // The main file holds the record again: an odd backup, whose bytes are kept aside, goes.
    void DropOddBackup(engine::Engine& engine) const;
    // Both keep the entry's bytes under its damaged name and say how for the log; a copy leaves it in place.
    std::string MoveAside(engine::Engine& engine, const std::string& name) const;
    std::string CopyAside(engine::Engine& engine, const std::string& name) const;
    bool WriteText(engine::Engine& engine, const std::string& text) const;
    // Logs a failed write and tells the player at the first of a run of failures; true when it was saved.
    bool Report(engine::Engine& engine, const std::optional<engine::DataFolder::Failure>& failure) const;

    std::string fileName_;
    std::string title_;
    RecordShape shape_;
    // True from a failed write until the next one that succeeds.
    mutable bool failing_ = false;
};
