#include "engine/DataFolder.h"

#include <cerrno>
#include <cstring>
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

DataFolder::Entry DataFolder::Kind(const std::string& name) const { return RegularFile::Kind(PathOf(name), calls_); }

DataFolder::ReadResult DataFolder::Read(const std::string& name, std::size_t maxBytes) const {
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
    if (Kind(name) != Entry::File) return;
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

std::optional<std::string> DataFolder::MoveAside(const std::string& name, const std::string& stamp) const {
    const std::string base = name + ".damaged-" + stamp;
    struct stat info {};
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        // Never rename over an earlier kept file: its bytes are somebody's progress.
        if (calls_.Stat(PathOf(aside).c_str(), &info, false) == 0) continue;
        if (calls_.Rename(PathOf(name).c_str(), PathOf(aside).c_str()) != 0) return std::nullopt;
        SyncFolder();
        return aside;
    }
    return std::nullopt;
}

}  // namespace engine
