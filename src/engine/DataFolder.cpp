#include "engine/DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace engine {

namespace {

constexpr int kMaxAsideNames = 1000;

bool Interrupted(ssize_t result) { return result < 0 && errno == EINTR; }

}  // namespace

DataFolder::DataFolder(std::string path, FileCalls& calls) : path_(std::move(path)), calls_(calls) {
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
}

DataFolder::Entry DataFolder::Kind(const std::string& name) const {
    return PendingText(name) ? Entry::File : KindOnDisk(name);
}

DataFolder::Entry DataFolder::KindOnDisk(const std::string& name) const { return RegularFile::Kind(PathOf(name), calls_); }

DataFolder::ReadResult DataFolder::Read(const std::string& name, std::size_t maxBytes) const {
    if (const std::string* text = PendingText(name)) {
        if (text->size() > maxBytes) return {ReadResult::Status::TooLarge, {}, std::nullopt};
        return {ReadResult::Status::Ok, *text, std::nullopt};
    }
    return ReadOnDisk(name, maxBytes);
}

DataFolder::ReadResult DataFolder::ReadOnDisk(const std::string& name, std::size_t maxBytes) const {
    return RegularFile::Read(PathOf(name), maxBytes, calls_);
}

std::optional<std::string> DataFolder::ReadText(const std::string& name) const {
    ReadResult result = Read(name);
    if (result.status != ReadResult::Status::Ok) return std::nullopt;
    return std::move(result.text);
}

std::optional<DataFolder::Failure> DataFolder::WriteTemp(const std::string& temp, const std::string& text) const {
    calls_.Unlink(temp.c_str());
    const int fd = calls_.Open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Failure{"open", errno};
    std::optional<Failure> failure;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0 && !failure) {
        const ssize_t n = calls_.Write(fd, p, left);
        if (Interrupted(n)) continue;
        if (n < 0) failure = Failure{"write", errno};
        else if (n == 0) failure = Failure{"write", EIO};
        else {
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    if (!failure && calls_.Fsync(fd) != 0) failure = Failure{"fsync", errno};
    // A close can report a delayed write error; it counts like the write itself.
    if (calls_.Close(fd) != 0 && !failure) failure = Failure{"close", errno};
    if (failure) calls_.Unlink(temp.c_str());
    return failure;
}

void DataFolder::KeepBackup(const std::string& name) const {
    if (KindOnDisk(name) != Entry::File) return;
    // A hard link costs no copy, and renaming it into place keeps the backup itself whole.
    const std::string backup = PathOf(BackupName(name));
    const std::string backupTemp = PathOf(TempName(BackupName(name)));
    calls_.Unlink(backupTemp.c_str());
    if (calls_.Link(PathOf(name).c_str(), backupTemp.c_str()) != 0) return;
    calls_.Rename(backupTemp.c_str(), backup.c_str());
    // When the backup already is this very file, the rename does nothing and leaves the link.
    calls_.Unlink(backupTemp.c_str());
}

std::optional<DataFolder::Failure> DataFolder::SyncFolder() const {
    const int fd = calls_.Open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;  // nothing to make durable through
    std::optional<Failure> failure;
    // Some file systems cannot sync a folder at all (EINVAL); that is no lost write.
    if (calls_.Fsync(fd) != 0 && errno != EINVAL && errno != EROFS) failure = Failure{"fsync folder", errno};
    calls_.Close(fd);
    return failure;
}

std::optional<DataFolder::Failure> DataFolder::Replace(const std::string& name, const std::string& text) const {
    if (discarding_) return std::nullopt;
    // A pending group goes first, or the next start would carry it out over this newer content.
    if (!pending_.empty()) return ReplaceAll({{name, text}});
    return ReplaceOnDisk(name, text);
}

std::optional<DataFolder::Failure> DataFolder::ReplaceOnDisk(const std::string& name, const std::string& text) const {
    const std::string target = PathOf(name);
    const std::string temp = PathOf(TempName(name));
    if (auto failure = WriteTemp(temp, text)) return failure;
    KeepBackup(name);
    if (calls_.Rename(temp.c_str(), target.c_str()) != 0) {
        Failure failure{"rename", errno};
        calls_.Unlink(temp.c_str());
        return failure;
    }
    return SyncFolder();
}

DataFolder::Files DataFolder::Unwritten(const Files& group) const {
    Files changed;
    for (const auto& [name, text] : group) {
        const ReadResult read = ReadOnDisk(name, kMaxFileBytes);
        if (read.status != ReadResult::Status::Ok || read.text != text) changed.emplace_back(name, text);
    }
    return changed;
}

const std::string* DataFolder::PendingText(const std::string& name) const {
    for (const auto& [file, text] : pending_)
        if (file == name) return &text;
    return nullptr;
}

std::optional<DataFolder::Failure> DataFolder::WriteTemps(const Files& files) const {
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (auto failure = WriteTemp(PathOf(TempName(files[i].first)), files[i].second)) {
            RemoveTemps(Files(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(i)));
            return failure;
        }
    }
    return std::nullopt;
}

void DataFolder::RemoveTemps(const Files& files) const {
    for (const auto& file : files) calls_.Unlink(PathOf(TempName(file.first)).c_str());
}

std::optional<DataFolder::Failure> DataFolder::WriteJournal(const Files& group) const {
    const std::string journal = PathOf(SaveJournal::kName);
    const std::string temp = PathOf(TempName(SaveJournal::kName));
    if (auto failure = WriteTemp(temp, SaveJournal::Text(group))) return failure;
    if (calls_.Rename(temp.c_str(), journal.c_str()) != 0) {
        Failure failure{"rename", errno};
        calls_.Unlink(temp.c_str());
        return failure;
    }
    // From here the journal decides, durable or not yet: a crash finds the old group or this one.
    pending_ = group;
    return SyncFolder();
}

std::optional<DataFolder::Failure> DataFolder::CarryOut(const Files& group, const Files& changed) const {
    pending_ = group;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const std::string& name = changed[i].first;
        KeepBackup(name);
        if (calls_.Rename(PathOf(TempName(name)).c_str(), PathOf(name).c_str()) != 0) {
            Failure failure{"rename", errno};
            RemoveTemps(Files(changed.begin() + static_cast<std::ptrdiff_t>(i), changed.end()));
            return failure;
        }
    }
    // The journal may go only once every file it holds is durably in place.
    if (auto failure = SyncFolder()) return failure;
    if (calls_.Unlink(PathOf(SaveJournal::kName).c_str()) != 0 && errno != ENOENT) return Failure{"unlink", errno};
    pending_.clear();
    return std::nullopt;
}

std::optional<DataFolder::Failure> DataFolder::ReplaceAll(const Files& files) const {
    if (discarding_) return std::nullopt;
    Files group = pending_;
    for (const auto& file : files) {
        auto same = std::find_if(group.begin(), group.end(), [&](const auto& held) { return held.first == file.first; });
        if (same != group.end()) same->second = file.second;
        else group.push_back(file);
    }
    const Files changed = Unwritten(group);
    if (pending_.empty() && changed.size() <= 1)
        return changed.empty() ? std::nullopt : ReplaceOnDisk(changed[0].first, changed[0].second);
    // Every file is written and synced before the commit point, so the steps that fail on a full disk
    // or a bad device leave the group undone.
    if (auto failure = WriteTemps(changed)) return failure;
    if (auto failure = WriteJournal(group)) {
        RemoveTemps(changed);
        return failure;
    }
    return CarryOut(group, changed);
}

DataFolder::Resumed DataFolder::FinishInterruptedGroup(const std::string& stamp) const {
    Resumed resumed;
    const std::string temp = TempName(SaveJournal::kName);
    if (KindOnDisk(temp) != Entry::Missing) {
        // Cut short before its rename: that group never happened.
        calls_.Unlink(PathOf(temp).c_str());
        resumed.discardedTemp = true;
    }
    const ReadResult read = ReadOnDisk(SaveJournal::kName, kMaxFileBytes);
    if (read.status == ReadResult::Status::Missing) return resumed;
    const std::optional<Files> group =
        read.status == ReadResult::Status::Ok ? SaveJournal::Parse(read.text) : std::nullopt;
    if (!group) {
        resumed.kind = Resumed::Kind::KeptAside;
        resumed.aside = MoveAside(SaveJournal::kName, stamp).value_or("");
        return resumed;
    }
    const Files changed = Unwritten(*group);
    resumed.files = group->size();
    resumed.rewritten = changed.size();
    pending_ = *group;
    resumed.failure = WriteTemps(changed);
    if (!resumed.failure) resumed.failure = CarryOut(*group, changed);
    resumed.kind = resumed.failure ? Resumed::Kind::Failed : Resumed::Kind::Finished;
    return resumed;
}

void DataFolder::Stage(const std::string& name, std::string text, Outcome outcome) {
    for (Staged& staged : staged_) {
        if (staged.name != name) continue;
        staged.text = std::move(text);
        staged.outcome = std::move(outcome);
        return;
    }
    staged_.push_back({name, std::move(text), std::move(outcome)});
}

void DataFolder::CloseGroup() {
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    const std::vector<Staged> staged = std::exchange(staged_, {});
    if (staged.empty()) return;
    Files files;
    for (const Staged& file : staged) files.emplace_back(file.name, file.text);
    const std::optional<Failure> failure = ReplaceAll(files);
    // A failed group is a failed save of every file in it.
    for (const Staged& file : staged)
        if (file.outcome) file.outcome(failure);
}

std::optional<std::string> DataFolder::FreeAsideName(const std::string& name, const std::string& stamp) const {
    const std::string base = name + ".damaged-" + stamp;
    struct stat info {};
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // Never put anything over an earlier kept file: its bytes are somebody's progress.
        if (calls_.Stat(PathOf(aside).c_str(), &info, false) != 0) return aside;
    }
    return std::nullopt;
}

std::optional<std::string> DataFolder::MoveAside(const std::string& name, const std::string& stamp) const {
    const std::optional<std::string> aside = FreeAsideName(name, stamp);
    if (!aside || calls_.Rename(PathOf(name).c_str(), PathOf(*aside).c_str()) != 0) return std::nullopt;
    SyncFolder();
    return aside;
}

std::optional<std::string> DataFolder::CopyAside(const std::string& name, const std::string& stamp) const {
    const std::optional<std::string> aside = FreeAsideName(name, stamp);
    if (!aside) return std::nullopt;
    if (calls_.Link(PathOf(name).c_str(), PathOf(*aside).c_str()) != 0) {
        const ReadResult read = ReadOnDisk(name, kMaxFileBytes);
        if (read.status != ReadResult::Status::Ok || WriteTemp(PathOf(*aside), read.text)) return std::nullopt;
    }
    SyncFolder();
    return aside;
}

bool DataFolder::Remove(const std::string& name) const {
    if (calls_.Unlink(PathOf(name).c_str()) != 0) return false;
    SyncFolder();
    return true;
}

}  // namespace engine
