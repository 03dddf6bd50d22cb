#pragma once
#include "engine/FileCalls.h"

namespace engine {

// The data folder's system calls in a browser, where the folder is in the page's memory and the page
// keeps a copy of it in IndexedDB: every call that changes the folder is followed by that copy
// (Module.vorn.persist), so a closed tab keeps every save; a hard link, which that file system lacks,
// is made as a copy (the backup of a file about to be replaced is the same bytes either way).
class WebFileCalls final : public FileCalls {
public:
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
    // Hands the folder's new state to IndexedDB when `result` says the change was made.
    static int Persisted(int result);
};

}  // namespace engine
