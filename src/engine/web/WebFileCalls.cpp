#include "engine/web/WebFileCalls.h"

#include <cerrno>
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

int WebFileCalls::Open(const char* path, int flags, mode_t mode) { return System().Open(path, flags, mode); }
ssize_t WebFileCalls::Read(int fd, void* buffer, size_t size) { return System().Read(fd, buffer, size); }
ssize_t WebFileCalls::Write(int fd, const void* buffer, size_t size) { return System().Write(fd, buffer, size); }
int WebFileCalls::Fsync(int fd) { return System().Fsync(fd); }
int WebFileCalls::Close(int fd) { return System().Close(fd); }
int WebFileCalls::Stat(const char* path, struct stat* info, bool follow) { return System().Stat(path, info, follow); }
int WebFileCalls::Fstat(int fd, struct stat* info) { return System().Fstat(fd, info); }
int WebFileCalls::Rename(const char* from, const char* to) { return Persisted(System().Rename(from, to)); }
int WebFileCalls::Unlink(const char* path) { return Persisted(System().Unlink(path)); }

int WebFileCalls::Link(const char* from, const char* to) {
    // link(2) fails with EEXIST on an existing name; the copy keeps that rule.
    struct stat info {};
    if (::lstat(to, &info) == 0) {
        errno = EEXIST;
        return -1;
    }
    const int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) return -1;
    const int out = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return -1;
    }
    char buffer[16 * 1024];
    ssize_t n = 0;
    bool whole = true;
    while (whole && (n = ::read(in, buffer, sizeof buffer)) > 0) whole = ::write(out, buffer, static_cast<size_t>(n)) == n;
    ::close(in);
    if (::close(out) != 0 || n < 0 || !whole) {
        const int error = errno ? errno : EIO;
        ::unlink(to);
        errno = error;
        return -1;
    }
    return Persisted(0);
}

int WebFileCalls::Persisted(int result) {
    if (result == 0) EM_ASM({ if (Module.vorn) Module.vorn.persist(); });
    return result;
}

}  // namespace engine
