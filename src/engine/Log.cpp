/*
 * Write hands each line to the sink, to standard error when verbose, and to the file, then counts
 * its bytes in written_. Once that reaches maxBytes_, RotateIfNeeded moves the file aside and
 * starts an empty one.
 */
#include "engine/Log.h"

#include <cstdio>
#include <filesystem>

namespace engine {

void Log::OpenFile(const std::string& path, std::uintmax_t maxBytes) {
    if (file_) std::fclose(file_);
    path_ = path;
    maxBytes_ = maxBytes;
    std::error_code ec;
    // Counts what earlier runs left, since the file is opened for appending.
    written_ = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
    if (ec) written_ = 0;
    file_ = std::fopen(path.c_str(), "ab");
    RotateIfNeeded();
}

void Log::RotateIfNeeded() {
    if (!file_ || written_ < maxBytes_) return;
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".1", ec);
    // Opening with "wb" truncates, so the file starts empty even if the rename failed.
    file_ = std::fopen(path_.c_str(), "wb");
    written_ = 0;
}

void Log::Write(std::string_view line) {
    if (sink_) sink_(line);
    if (verbose_) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (file_) {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        const bool lost = std::fflush(file_) != 0 || std::ferror(file_);
        // Clears the error flag, so the next line is judged by its own outcome.
        std::clearerr(file_);
        // On a full disk the log is the first thing to go; the line still reaches a terminal.
        if (lost && !verbose_) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
        written_ += line.size() + 1;
        RotateIfNeeded();
    }
}

Log::~Log() {
    if (file_) std::fclose(file_);
}

}  // namespace engine
