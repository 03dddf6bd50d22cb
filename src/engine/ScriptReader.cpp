/*
 * Cuts a byte stream into lines through one fixed buffer: Next copies what lies between begin_ and
 * end_ up to a line break, and calls Fill when nothing is left, so a line may span several
 * refills.
 */
#include "engine/ScriptReader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

ScriptReader::Source ScriptReader::FromDescriptor(int fd) {
    return [fd](char* buffer, std::size_t size) -> long {
        for (;;) {
            ssize_t n = ::read(fd, buffer, size);
            if (n >= 0 || errno != EINTR) return static_cast<long>(n);
        }
    };
}

ScriptReader::Result ScriptReader::Next(std::string& line) {
    line.clear();
    for (;;) {
        if (begin_ == end_) {
            // Text after the final break is handed out once as a Line; the following call finds
            // nothing gathered and gives End.
            if (atEnd_) return line.empty() ? Result::End : Result::Line;
            if (!Fill()) return Result::Failed;
            continue;
        }
        const char* start = buffer_.data() + begin_;
        const auto* lineBreak = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        const std::size_t take = lineBreak ? static_cast<std::size_t>(lineBreak - start) : end_ - begin_;
        // The check precedes the append, so 65536 bytes pass and 65537 do not.
        if (line.size() + take > kMaxLine) return Result::TooLong;
        line.append(start, take);
        begin_ += take;
        if (lineBreak) {
            ++begin_;
            return Result::Line;
        }
    }
}

bool ScriptReader::Fill() {
    const long n = source_(buffer_.data(), buffer_.size());
    if (n < 0) {
        error_ = "cannot read script " + name_ + ": " + std::strerror(errno);
        return false;
    }
    begin_ = 0;
    end_ = static_cast<std::size_t>(n);
    atEnd_ = n == 0;
    return true;
}

}  // namespace engine
