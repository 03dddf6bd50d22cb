#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Diagnostic log: lines go to a size-bounded file in the data folder and, when
// verbose, to standard error. Player-visible texts never pass through here.
// Tests attach a sink to capture the exact lines.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Opens (appends to) the log file; when it exceeds maxBytes it is rotated to "<path>.1".
    void OpenFile(const std::string& path, std::uintmax_t maxBytes = 512 * 1024);
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    void SetSink(Sink sink) { sink_ = std::move(sink); }

    void Write(std::string_view line);

    ~Log();

private:
    void RotateIfNeeded();

    std::string path_;
    std::uintmax_t maxBytes_ = 0;
    std::uintmax_t written_ = 0;
    std::FILE* file_ = nullptr;
    bool verbose_ = false;
    Sink sink_;
};

}  // namespace engine
