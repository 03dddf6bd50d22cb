#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

std::string RegularFile::Failure::Describe() const { return step + ": " + std::strerror(code); }

RegularFile::Entry RegularFile::Kind(const std::string& path, FileCalls& calls) {
    struct stat info {};
    if (calls.Stat(path.c_str(), &info, true) == 0) return S_ISREG(info.st_mode) ? Entry::File : Entry::Other;
    // A link that leads nowhere still stands in the file's place.
    if (calls.Stat(path.c_str(), &info, false) == 0) return Entry::Other;
    return errno == ENOENT || errno == ENOTDIR ? Entry::Missing : Entry::Other;
}

namespace {

// Reads to the end straight into the text, sized for the file as it was seen (one byte more, to see a
// file that grew). A file that grows while it is read is held to the same limit.
void ReadToEnd(int fd, std::size_t seenSize, std::size_t maxBytes, FileCalls& calls, RegularFile::ReadResult& result) {
    using Status = RegularFile::ReadResult::Status;
    std::string& text = result.text;
    text.resize(std::min(seenSize, maxBytes) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) {
            if (filled > maxBytes) { result.status = Status::TooLarge; return; }
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        const ssize_t n = calls.Read(fd, text.data() + filled, text.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { result = {Status::Failed, {}, RegularFile::Failure{"read", errno}}; return; }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    text.resize(filled);
}

}  // namespace

RegularFile::ReadResult RegularFile::Read(const std::string& path, std::size_t maxBytes, FileCalls& calls) {
    using Status = ReadResult::Status;
    auto failed = [](const char* step) { return ReadResult{Status::Failed, {}, Failure{step, errno}}; };

    // Look before opening: opening a device or a FIFO can block or have effects of its own.
    switch (Kind(path, calls)) {
        case Entry::Missing: return {Status::Missing, {}, std::nullopt};
        case Entry::Other: return {Status::NotAFile, {}, std::nullopt};
        case Entry::File: break;
    }
    const int fd = calls.Open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) return failed("open");
    ReadResult result{Status::Ok, {}, std::nullopt};
    struct stat info {};
    // Whatever was swapped in since the look is checked again on the open file itself.
    if (calls.Fstat(fd, &info) != 0) result = failed("fstat");
    else if (!S_ISREG(info.st_mode)) result.status = Status::NotAFile;
    else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) result.status = Status::TooLarge;
    else ReadToEnd(fd, static_cast<std::size_t>(info.st_size), maxBytes, calls, result);
    calls.Close(fd);
    if (result.status != Status::Ok) result.text.clear();
    return result;
}

}  // namespace engine
