#pragma once
#include <sys/stat.h>
#include <sys/types.h>

namespace engine {

// The system calls the data folder makes, behind one seam so that tests can
// make any of them fail (a full disk, a read-only folder, an I/O error) at
// the step they choose. Each call follows the POSIX contract: -1 and errno
// on failure.
class FileCalls {
public:
    virtual ~FileCalls() = default;

    virtual int Open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t Read(int fd, void* buffer, size_t size) = 0;
    virtual ssize_t Write(int fd, const void* buffer, size_t size) = 0;
    virtual int Fsync(int fd) = 0;
    virtual int Close(int fd) = 0;
    virtual int Link(const char* from, const char* to) = 0;
    virtual int Rename(const char* from, const char* to) = 0;
    virtual int Unlink(const char* path) = 0;
    // stat() when `follow`, else lstat().
    virtual int Stat(const char* path, struct stat* info, bool follow) = 0;
    virtual int Fstat(int fd, struct stat* info) = 0;

    // The real calls of the operating system.
    static FileCalls& System();
};

}  // namespace engine
