#include "records/RecordFile.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "engine/Engine.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"

namespace {

using engine::DataFolder;
using Status = DataFolder::ReadResult::Status;

// The object in a text, or nullopt when the text is not JSON or not an object.
std::optional<engine::JsonObject> ParseObject(const std::string& text) {
    auto parsed = engine::Json::Parse(text);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

// Why a file that was read is not a usable record, or "" when it is one.
std::string ProblemOf(const DataFolder::ReadResult& read) {
    switch (read.status) {
        // Only a completed read has text worth checking, so this case alone goes on to the JSON
        // tests below.
        case Status::Ok: break;
        case Status::Missing: return "is missing";
        case Status::NotAFile: return "is not a regular file";
        case Status::TooLarge: return "is larger than " + std::to_string(DataFolder::kMaxFileBytes) + " bytes";
        case Status::Failed: return "could not be read (" + read.failure->Describe() + ")";
    }
    auto parsed = engine::Json::Parse(read.text);
    if (!parsed) return "is not valid JSON";
    if (!parsed->is_object()) return "does not hold a JSON object";
    return "";
}

}  // namespace

RecordFile::RecordFile(std::string fileName, std::string title, RecordShape shape)
    : fileName_(std::move(fileName)), title_(std::move(title)), shape_(std::move(shape)) {}

bool RecordFile::Exists(engine::Engine& engine) const {
    const DataFolder& data = engine.Data();
    // Asks for the kind of entry, not whether it is readable: a damaged file or a folder in its
    // place still counts, so the caller goes through Read and its recovery instead of saving a new
    // record over it. A surviving backup alone counts for the same reason.
    return data.Kind(fileName_) != DataFolder::Entry::Missing ||
           data.Kind(DataFolder::BackupName(fileName_)) != DataFolder::Entry::Missing;
}

std::optional<engine::JsonObject> RecordFile::Read(engine::Engine& engine) const {
    const DataFolder::ReadResult read = engine.Data().Read(fileName_);
    if (read.status == Status::Missing) return RestoreMissing(engine);
    const std::string problem = ProblemOf(read);
    if (!problem.empty()) return Recover(engine, problem);
    std::optional<engine::JsonObject> object = ParseObject(read.text);
    const std::string oddity = shape_.OddityOf(*object);
    if (oddity.empty()) return object;
    return shape_.ReadsInPart() ? ReadOdd(engine, *object, oddity) : Recover(engine, oddity);
}

// Returns a clause for the caller's log line, not a status; the callers go on in the same way
// whether or not the move worked.
std::string RecordFile::MoveAside(engine::Engine& engine, const std::string& name) const {
    std::optional<std::string> aside = engine.Data().MoveAside(name, Stamp(engine.Clock().NowLocal()));
    // When the rename fails the bytes stay in place.
    return aside ? "its bytes were kept as " + *aside : "it could not be moved aside";
}

std::string RecordFile::CopyAside(engine::Engine& engine, const std::string& name) const {
    std::optional<std::string> aside = engine.Data().CopyAside(name, Stamp(engine.Clock().NowLocal()));
    return aside ? "its bytes were kept as " + *aside : "its bytes could not be kept aside";
}

void RecordFile::DropOddBackup(engine::Engine& engine) const {
    const std::string backupName = DataFolder::BackupName(fileName_);
    // Only once the record is back in place: until then the odd copy is all a start could restore.
    if (engine.Data().Kind(fileName_) == DataFolder::Entry::File) engine.Data().Remove(backupName);
}

std::optional<RecordFile::Copy> RecordFile::Backup(engine::Engine& engine) const {
    const std::string backupName = DataFolder::BackupName(fileName_);
    DataFolder::ReadResult read = engine.Data().Read(backupName);
    if (read.status == Status::Missing) return std::nullopt;
    std::string problem = ProblemOf(read);
    std::optional<engine::JsonObject> object = problem.empty() ? ParseObject(read.text) : std::nullopt;
    if (object) problem = shape_.OddityOf(*object);
    if (problem.empty()) return Copy{std::move(read.text), std::move(*object), false};
    const bool readable = object && shape_.ReadsInPart();
    // The next replace would put a new backup over it; keep its bytes first. One that can still be read
    // stays in place until what it gives back is written, so that a crash before then loses nothing.
    engine.GetLog().Write("backup " + backupName + " " + problem + "; " +
                          (readable ? CopyAside(engine, backupName) : MoveAside(engine, backupName)));
    if (!readable) return std::nullopt;
    return Copy{engine::Json::Write(shape_.AsRead(*object)), std::move(*object), true};
}

std::optional<engine::JsonObject> RecordFile::Recover(engine::Engine& engine, const std::string& why) const {
    const std::string kept = MoveAside(engine, fileName_);
    auto backup = Backup(engine);
    engine.GetLog().Write("save file " + fileName_ + " " + why + "; " + kept + "; " +
                          (backup ? "restored the last good copy" : "starting a new record"));
    engine.PostNotice("存檔「" + title_ + "」已損毀，原檔已另存，" + (backup ? "已改用上次的備份。" : "已建立新的紀錄。"));
    if (!backup) return std::nullopt;
    // The copy goes back (a good one byte for byte), so the main file is whole again before any save.
    WriteText(engine, backup->text);
    if (backup->odd) DropOddBackup(engine);
    return std::move(backup->object);
}

std::optional<engine::JsonObject> RecordFile::ReadOdd(engine::Engine& engine, const engine::JsonObject& object,
                                                      const std::string& oddity) const {
    auto backup = Backup(engine);
    // An odd backup is no better than the newer file.
    const bool restored = backup && !backup->odd;
    // With the good copy to fall back on the file may go at once; without, it stays in place until the
    // record as it reads replaces it, or a crash in between would leave no record at all.
    const std::string kept = restored ? MoveAside(engine, fileName_) : CopyAside(engine, fileName_);
    engine.GetLog().Write("save file " + fileName_ + " " + oddity + "; " + kept + "; " +
                          (restored ? "restored the last good copy" : "read as it stands, odd members as empty"));
    engine.PostNotice("存檔「" + title_ + "」內容有誤，原檔已另存，" +
                      (restored ? "已改用上次的備份。" : "有誤的項目已重設，其餘照常載入。"));
    if (restored) {
        WriteText(engine, backup->text);
        return std::move(backup->object);
    }
    // Written back as it reads: the next start finds a good file. The replace keeps the odd file as the
    // backup, whose bytes are aside already, so the backup goes, as an odd one behind it did.
    WriteText(engine, engine::Json::Write(shape_.AsRead(object)));
    DropOddBackup(engine);
    return object;
}

std::optional<engine::JsonObject> RecordFile::RestoreMissing(engine::Engine& engine) const {
    // Neither file: a first start, nothing was ever saved.
    if (engine.Data().Kind(DataFolder::BackupName(fileName_)) == DataFolder::Entry::Missing) return std::nullopt;
    auto backup = Backup(engine);
    if (!backup) {
        engine.GetLog().Write("save file " + fileName_ + " is missing and its backup is damaged; starting a new record");
        engine.PostNotice("存檔「" + title_ + "」遺失，已建立新的紀錄。");
        return std::nullopt;
    }
    engine.GetLog().Write("save file " + fileName_ + " is missing; restored the last good copy");
    engine.PostNotice("存檔「" + title_ + "」遺失，已改用上次的備份。");
    WriteText(engine, backup->text);
    if (backup->odd) DropOddBackup(engine);
    return std::move(backup->object);
}

bool RecordFile::Write(engine::Engine& engine, const engine::JsonObject& object) const {
    // The text is most of a save's cost: a folder that drops it needs none.
    if (engine.Data().DiscardsWrites()) return true;
    return WriteText(engine, engine::Json::Write(object));
}

bool RecordFile::WriteText(engine::Engine& engine, const std::string& text) const {
    DataFolder& data = engine.Data();
    if (data.GroupOpen()) {
        // Saved with the rest of the action when its group closes; told then.
        data.Stage(fileName_, text, [this, &engine](const std::optional<DataFolder::Failure>& failure) {
            Report(engine, failure);
        });
        return true;
    }
    return Report(engine, data.Replace(fileName_, text));
}

bool RecordFile::Report(engine::Engine& engine, const std::optional<DataFolder::Failure>& failure) const {
    if (!failure) {
        if (failing_) {
            failing_ = false;
            engine.GetLog().Write("save file " + fileName_ + " written again");
            engine.PostNotice("存檔「" + title_ + "」已恢復正常。");
        }
        return true;
    }
    engine.GetLog().Write("could not write save file " + fileName_ + " (" + failure->Describe() + ")");
    if (!failing_) {
        failing_ = true;
        engine.PostNotice("無法存檔「" + title_ + "」：" + CauseText(failure->code) +
                          "。遊戲會在下次存檔時再試，在那之前的進度可能無法保留。");
    }
    return false;
}

std::string RecordFile::CauseText(int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT: return "儲存空間已滿";
        case EROFS:
        case EACCES:
        case EPERM: return "存檔資料夾無法寫入";
        case EIO: return "裝置讀寫錯誤";
        // Something in the folder's path is a file, gone, a folder in the file's place, a loop of links, too long.
        case ENOTDIR:
        case ENOENT:
        case EISDIR:
        case ELOOP:
        case ENAMETOOLONG:
        case EXDEV: return "存檔資料夾不是資料夾或無法使用";
        case EMFILE:
        case ENFILE:
        case ENOMEM: return "系統資源不足";
        // The log keeps the system's own words; a number means nothing to a player.
        default: return "發生未預期的系統錯誤";
    }
}

std::string RecordFile::Stamp(const engine::DateTime& t) {
    // A stamp with a four-digit year takes 15 characters and the terminator. For longer values
    // snprintf cuts the text at the buffer's size instead of writing past it.
    char text[32];
    // Zero padding gives each part a fixed width, so stamps sort by time as plain text.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}
