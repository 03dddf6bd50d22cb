#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/FileCalls.h"

namespace engine {

// Reads a whole file that must be a regular one: it never blocks on or drains
// something else standing at the name (a FIFO, a device such as /dev/zero, a
// socket), and never takes more than a bound. Saves and content files are both
// read this way; it owns nothing but the calls it is handed.
class RegularFile {
public:
    // What stands at a path: nothing, a regular file (also through a symbolic
    // link), or something else (a directory, FIFO, device, socket, a link
    // that leads nowhere or in a loop).
    enum class Entry { Missing, File, Other };

    // A failed step of a read or a write, with the operating system's error number.
    struct Failure {
        std::string step;  // "open", "write", "fsync", "close", "rename", "read", ...
        int code = 0;
        // "write: No space left on device"
        std::string Describe() const;
    };

    struct ReadResult {
        enum class Status { Ok, Missing, NotAFile, TooLarge, Failed };
        Status status = Status::Missing;
        std::string text;         // the bytes when Ok
        std::optional<Failure> failure;  // the cause when Failed
    };

    static Entry Kind(const std::string& path, FileCalls& calls = FileCalls::System());
    // The whole file when it is a regular file of at most `maxBytes`.
    static ReadResult Read(const std::string& path, std::size_t maxBytes, FileCalls& calls = FileCalls::System());
};

}  // namespace engine
