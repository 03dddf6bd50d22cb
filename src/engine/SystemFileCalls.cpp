/*
 * Hands file operations straight to the POSIX calls, so results and errno reach the caller as the
 * system left them; a short or interrupted read or write is not retried here.
 */
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "engine/FileCalls.h"

namespace engine {

namespace {

// The operating system's own calls; stateless, so one instance serves all folders.
class SystemFileCalls final : public FileCalls {
public:
    int Open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    ssize_t Read(int fd, void* buffer, size_t size) override { return ::read(fd, buffer, size); }
    ssize_t Write(int fd, const void* buffer, size_t size) override { return ::write(fd, buffer, size); }
    int Fsync(int fd) override { return ::fsync(fd); }
    int Close(int fd) override { return ::close(fd); }
    int Link(const char* from, const char* to) override { return ::link(from, to); }
    int Rename(const char* from, const char* to) override { return ::rename(from, to); }
    int Unlink(const char* path) override { return ::unlink(path); }
    int Stat(const char* path, struct stat* info, bool follow) override {
        // Without `follow`, a symbolic link is described itself instead of its target.
        return follow ? ::stat(path, info) : ::lstat(path, info);
    }
    int Fstat(int fd, struct stat* info) override { return ::fstat(fd, info); }
};

}  // namespace

FileCalls& FileCalls::System() {
    // Made on the first call and kept until the program ends, so callers borrow it and must not
    // delete it.
    static SystemFileCalls calls;
    return calls;
}

}  // namespace engine
