#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Reads a script one line at a time from a byte source (a file or standard
// input). It owns one read buffer and never holds more than one line of at most
// kMaxLine bytes, so endless input without a line break cannot grow memory;
// a read error is reported, never taken for the end of the script.
class ScriptReader {
public:
    // Fills up to `size` bytes; returns how many, 0 at the end, or -1 on a read error (errno says why).
    using Source = std::function<long(char* buffer, std::size_t size)>;
    enum class Result { Line, End, TooLong, Failed };

    static constexpr std::size_t kMaxLine = 65536;
    static constexpr std::size_t kBufferSize = 4096;

    // `name` names the script in a read error.
    ScriptReader(std::string name, Source source) : name_(std::move(name)), source_(std::move(source)) {}
    // Reads an open file descriptor, which the caller closes.
    static Source FromDescriptor(int fd);

    // The next line, without its line break; a last line needs none.
    Result Next(std::string& line);
    // After Failed: "cannot read script NAME: REASON".
    const std::string& Error() const { return error_; }

private:
    // Refills the buffer; false on a read error.
    bool Fill();

    std::string name_;
    Source source_;
    std::array<char, kBufferSize> buffer_{};
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    std::string error_;
};

}  // namespace engine
