#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/FileCalls.h"

// The simulator's records folder, held in memory: a flat folder of files behind the same calls the
// data folder makes on a disk. The records write their first files here when they open (the folder
// discards every write after that), and the simulator reports nothing of what lands on a disk, so the
// system's calls would only cost time. It owns the
// files (shared by hard links, as a disk's inodes are) and the open descriptors; each call follows the
// POSIX contract for the cases the data folder meets (-1 and errno: ENOENT, EEXIST, EBADF, EISDIR).
class MemoryFileCalls final : public engine::FileCalls {
public:
    // `folder` is the one directory (its path as the data folder spells it): it can be opened to be
    // synced, and every file lies in it.
    explicit MemoryFileCalls(std::string folder);

    int Open(const char* path, int flags, mode_t mode) override;
    ssize_t Read(int fd, void* buffer, size_t size) override;
    ssize_t Write(int fd, const void* buffer, size_t size) override;
    int Fsync(int fd) override;
    int Close(int fd) override;
    int Link(const char* from, const char* to) override;
    int Rename(const char* from, const char* to) override;
    int Unlink(const char* path) override;
    int Stat(const char* path, struct stat* info, bool follow) override;
    int Fstat(int fd, struct stat* info) override;

private:
    using File = std::shared_ptr<std::string>;
    struct Handle {
        File file;  // null for the folder
        std::size_t position = 0;
    };

    static int Fail(int error);
    static void Describe(const File& file, struct stat* info);
    Handle* Find(int fd);

    std::string folder_;
    std::map<std::string, File> files_;
    std::map<int, Handle> open_;
    int nextFd_ = 3;
};
