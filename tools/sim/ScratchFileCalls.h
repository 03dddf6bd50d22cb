#pragma once
#include "engine/FileCalls.h"

// The simulator's scratch folder: the system's calls, but nothing is forced to the disk. The folder is
// thrown away at the end, so a durable save would only cost time (a quarter of a run's) and change nothing
// the simulator reports: the bytes written and read back are the same.
class ScratchFileCalls final : public engine::FileCalls {
public:
    int Open(const char* path, int flags, mode_t mode) override { return system_.Open(path, flags, mode); }
    ssize_t Read(int fd, void* buffer, size_t size) override { return system_.Read(fd, buffer, size); }
    ssize_t Write(int fd, const void* buffer, size_t size) override { return system_.Write(fd, buffer, size); }
    int Fsync(int) override { return 0; }
    int Close(int fd) override { return system_.Close(fd); }
    int Link(const char* from, const char* to) override { return system_.Link(from, to); }
    int Rename(const char* from, const char* to) override { return system_.Rename(from, to); }
    int Unlink(const char* path) override { return system_.Unlink(path); }
    int Stat(const char* path, struct stat* info, bool follow) override { return system_.Stat(path, info, follow); }
    int Fstat(int fd, struct stat* info) override { return system_.Fstat(fd, info); }

private:
    engine::FileCalls& system_ = engine::FileCalls::System();
};
