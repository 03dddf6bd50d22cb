#include "engine/DataFolder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

DataFolder::DataFolder(std::string path) : path_(std::move(path)) {
    while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
}

bool DataFolder::Exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name), ec);
}

std::optional<std::string> DataFolder::ReadText(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool DataFolder::ReplaceAtomically(const std::string& name, const std::string& text) const {
    const std::string target = PathOf(name);
    const std::string temp = target + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Keep what is about to be replaced as the last good copy. A hard link costs
    // no copy, and renaming it into place keeps the backup itself whole.
    const std::string backup = PathOf(BackupName(name));
    const std::string backupTemp = backup + ".tmp";
    ::unlink(backupTemp.c_str());
    if (::link(target.c_str(), backupTemp.c_str()) == 0) {
        if (::rename(backupTemp.c_str(), backup.c_str()) != 0) ::unlink(backupTemp.c_str());
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path_);
    return true;
}

std::optional<std::string> DataFolder::MoveAside(const std::string& name, const std::string& stamp) const {
    const std::string aside = name + ".damaged-" + stamp;
    if (::rename(PathOf(name).c_str(), PathOf(aside).c_str()) != 0) return std::nullopt;
    SyncFolder(path_);
    return aside;
}

}  // namespace engine
