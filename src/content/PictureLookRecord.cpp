#include "content/PictureLookRecord.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/RegularFile.h"

namespace {

// The first line: a record written by a reader of other rules is another format, never trusted.
constexpr const char* kFormat = "vorn picture look 1 " VORN_VERSION;
constexpr const char* kEnd = "end";
constexpr std::size_t kMaxBytes = 1024 * 1024;

}  // namespace

std::optional<PictureLookRecord::Seen> PictureLookRecord::Stat(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return Seen{static_cast<std::uint64_t>(info.st_size),
                static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec,
                static_cast<std::uint64_t>(info.st_ino), static_cast<std::uint64_t>(info.st_dev)};
}

std::optional<PictureLookRecord::Entries> PictureLookRecord::Read(const std::string& path) {
    engine::RegularFile::ReadResult read = engine::RegularFile::Read(path, kMaxBytes);
    if (read.status != engine::RegularFile::ReadResult::Status::Ok) return std::nullopt;
    std::istringstream in(read.text);
    std::string line;
    if (!std::getline(in, line) || line != kFormat) return std::nullopt;
    Entries entries;
    while (std::getline(in, line)) {
        if (line == kEnd) return in.peek() == EOF ? std::optional(std::move(entries)) : std::nullopt;
        std::istringstream fields(line);
        Seen seen;
        std::string name;
        if (!(fields >> seen.size >> seen.changedNs >> seen.inode >> seen.device) || fields.get() != '\t' ||
            !std::getline(fields, name) || name.empty())
            return std::nullopt;
        entries[name] = seen;
    }
    return std::nullopt;   // cut short before its end line
}

bool PictureLookRecord::Write(const std::string& path, const Entries& entries) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ostringstream text;
    text << kFormat << '\n';
    for (const auto& [name, seen] : entries) {
        // A line break in a name would make another entry: such a record is not written at all.
        if (name.find('\n') != std::string::npos) return false;
        text << seen.size << ' ' << seen.changedNs << ' ' << seen.inode << ' ' << seen.device << '\t' << name << '\n';
    }
    text << kEnd << '\n';
    // Written aside and renamed over the old one, so a reader finds the old record or the new one.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text.str()) || !out.flush()) return false;
    }
    std::filesystem::rename(temporary, path, error);
    return !error;
}
