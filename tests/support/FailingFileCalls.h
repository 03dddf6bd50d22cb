#pragma once
#include <cerrno>
#include <string>

#include "engine/FileCalls.h"

// The real system calls, except that one kind of call fails on its Nth use
// after Arm(), once or from then on, with a chosen error number: a full disk
// at the write, a read-only folder at the open, an I/O error at the fsync.
class FailingFileCalls final : public engine::FileCalls {
public:
    enum class Call { Open, Read, Write, Fsync, Close, Link, Rename, Unlink };

    // Starts counting calls of `call`; the `nth` one fails (and every later one when `always`).
    void Arm(Call call, int nth, bool always, int error) {
        call_ = call;
        nth_ = nth;
        always_ = always;
        error_ = error;
        seen_ = 0;
        armed_ = true;
    }
    void Disarm() { armed_ = false; }
    int Failures() const { return failures_; }

    int Open(const char* path, int flags, mode_t mode) override {
        return Fails(Call::Open) ? -1 : real_.Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buffer, size_t size) override {
        return Fails(Call::Read) ? -1 : real_.Read(fd, buffer, size);
    }
    ssize_t Write(int fd, const void* buffer, size_t size) override {
        return Fails(Call::Write) ? -1 : real_.Write(fd, buffer, size);
    }
    int Fsync(int fd) override { return Fails(Call::Fsync) ? -1 : real_.Fsync(fd); }
    // A failing close still releases the descriptor, as close(2) does.
    int Close(int fd) override {
        const bool fail = Fails(Call::Close);
        const int result = real_.Close(fd);
        if (fail) errno = error_;
        return fail ? -1 : result;
    }
    int Link(const char* from, const char* to) override { return Fails(Call::Link) ? -1 : real_.Link(from, to); }
    int Rename(const char* from, const char* to) override {
        return Fails(Call::Rename) ? -1 : real_.Rename(from, to);
    }
    int Unlink(const char* path) override { return Fails(Call::Unlink) ? -1 : real_.Unlink(path); }
    int Stat(const char* path, struct stat* info, bool follow) override { return real_.Stat(path, info, follow); }
    int Fstat(int fd, struct stat* info) override { return real_.Fstat(fd, info); }

private:
    bool Fails(Call call) {
        if (!armed_ || call != call_) return false;
        ++seen_;
        const bool fail = seen_ == nth_ || (always_ && seen_ > nth_);
        if (fail) {
            ++failures_;
            errno = error_;
        }
        return fail;
    }

    engine::FileCalls& real_ = engine::FileCalls::System();
    Call call_ = Call::Open;
    int nth_ = 0;
    bool always_ = false;
    int error_ = EIO;
    int seen_ = 0;
    bool armed_ = false;
    int failures_ = 0;
};
