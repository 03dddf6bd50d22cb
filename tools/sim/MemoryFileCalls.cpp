#include "MemoryFileCalls.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

MemoryFileCalls::MemoryFileCalls(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();  // as the data folder spells it
}

int MemoryFileCalls::Fail(int error) {
    errno = error;
    return -1;
}

void MemoryFileCalls::Describe(const File& file, struct stat* info) {
    *info = {};
    info->st_mode = file ? (S_IFREG | 0644) : (S_IFDIR | 0755);
    info->st_size = file ? static_cast<off_t>(file->size()) : 0;
}

MemoryFileCalls::Handle* MemoryFileCalls::Find(int fd) {
    auto it = open_.find(fd);
    return it == open_.end() ? nullptr : &it->second;
}

int MemoryFileCalls::Open(const char* path, int flags, mode_t) {
    File file;
    if (path == folder_) {
        if ((flags & O_ACCMODE) != O_RDONLY) return Fail(EISDIR);
    } else if ((flags & O_DIRECTORY) != 0) {
        return Fail(files_.count(path) ? ENOTDIR : ENOENT);
    } else {
        auto it = files_.find(path);
        if (it == files_.end()) {
            if ((flags & O_CREAT) == 0) return Fail(ENOENT);
            it = files_.emplace(path, std::make_shared<std::string>()).first;
        } else if ((flags & O_CREAT) != 0 && (flags & O_EXCL) != 0) {
            return Fail(EEXIST);
        }
        file = it->second;
        if ((flags & O_TRUNC) != 0 && (flags & O_ACCMODE) != O_RDONLY) file->clear();
    }
    open_[nextFd_] = Handle{std::move(file), 0};
    return nextFd_++;
}

ssize_t MemoryFileCalls::Read(int fd, void* buffer, size_t size) {
    Handle* open = Find(fd);
    if (!open) return Fail(EBADF);
    if (!open->file) return Fail(EISDIR);
    const std::string& bytes = *open->file;
    const std::size_t n = open->position < bytes.size() ? std::min(size, bytes.size() - open->position) : 0;
    std::memcpy(buffer, bytes.data() + open->position, n);
    open->position += n;
    return static_cast<ssize_t>(n);
}

ssize_t MemoryFileCalls::Write(int fd, const void* buffer, size_t size) {
    Handle* open = Find(fd);
    if (!open) return Fail(EBADF);
    if (!open->file) return Fail(EISDIR);
    std::string& bytes = *open->file;
    if (bytes.size() < open->position + size) bytes.resize(open->position + size);
    std::memcpy(bytes.data() + open->position, buffer, size);
    open->position += size;
    return static_cast<ssize_t>(size);
}

int MemoryFileCalls::Fsync(int fd) { return Find(fd) ? 0 : Fail(EBADF); }

int MemoryFileCalls::Close(int fd) { return open_.erase(fd) ? 0 : Fail(EBADF); }

int MemoryFileCalls::Link(const char* from, const char* to) {
    auto it = files_.find(from);
    if (it == files_.end()) return Fail(ENOENT);
    if (files_.count(to) || to == folder_) return Fail(EEXIST);
    files_.emplace(to, it->second);
    return 0;
}

int MemoryFileCalls::Rename(const char* from, const char* to) {
    auto it = files_.find(from);
    if (it == files_.end()) return Fail(ENOENT);
    if (to == folder_) return Fail(EISDIR);
    File file = std::move(it->second);
    files_.erase(it);
    files_[to] = std::move(file);
    return 0;
}

int MemoryFileCalls::Unlink(const char* path) { return files_.erase(path) ? 0 : Fail(path == folder_ ? EISDIR : ENOENT); }

int MemoryFileCalls::Stat(const char* path, struct stat* info, bool) {
    if (path == folder_) {
        Describe(nullptr, info);
        return 0;
    }
    auto it = files_.find(path);
    if (it == files_.end()) return Fail(ENOENT);
    Describe(it->second, info);
    return 0;
}

int MemoryFileCalls::Fstat(int fd, struct stat* info) {
    Handle* open = Find(fd);
    if (!open) return Fail(EBADF);
    Describe(open->file, info);
    return 0;
}
