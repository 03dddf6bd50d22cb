#pragma once
#include <optional>
#include <string>

#include "engine/Json.h"

namespace engine {
class Engine;
struct DateTime;
}  // namespace engine

// One record's save file in the data folder: reads it as a JSON object and
// replaces it whole. It owns the recovery of a damaged file: a file that is
// not a JSON object is moved aside with its bytes intact, the last good copy
// ("<name>.bak", left by every replace) takes its place when it is an object,
// and the player gets one short notice naming the record and what was done.
// The record itself decides what "no object" means (a new record).
class RecordFile {
public:
    // `fileName` as the data folder names it ("/VornStoryPlayerSys.json"); `title` is the
    // record's name in the player's notice ("角色資料").
    RecordFile(std::string fileName, std::string title);

    const std::string& FileName() const { return fileName_; }
    bool Exists(engine::Engine& engine) const;

    // The file's object; nullopt when there is no file, or it was damaged and no good copy was left.
    std::optional<engine::JsonObject> Read(engine::Engine& engine) const;
    // Replaces the file with the object's compact text; a failed write is logged, not shown.
    bool Write(engine::Engine& engine, const engine::JsonObject& object) const;

    // "20260102-100000": the suffix a damaged file is kept under.
    static std::string Stamp(const engine::DateTime& local);

private:
    // Moves a damaged file aside, tells the player, and brings back the last good copy if any.
    std::optional<engine::JsonObject> Recover(engine::Engine& engine, const std::string& why) const;
    bool WriteText(engine::Engine& engine, const std::string& text) const;

    std::string fileName_;
    std::string title_;
};
