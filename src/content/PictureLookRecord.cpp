#include "content/PictureLookRecord.h"

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/RegularFile.h"

namespace {

// The first line: a record written by a reader of other rules is another format, never trusted.
constexpr const char* kFormat = "vorn picture look 1 " VORN_VERSION;
constexpr const char* kEnd = "end";
constexpr std::size_t kMaxBytes = 1024 * 1024;

// The text up to the next line break, taken off the front of `rest` with the break.
std::string_view NextLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

// A decimal number and the separator after it, taken off the front of `fields`; false when they are not there.
template <class Whole>
bool Number(std::string_view& fields, Whole& value, char separator) {
    const auto [end, error] = std::from_chars(fields.data(), fields.data() + fields.size(), value);
    if (error != std::errc{} || end == fields.data() + fields.size() || *end != separator) return false;
    fields.remove_prefix(static_cast<std::size_t>(end - fields.data()) + 1);
    return true;
}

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
    std::string_view rest = read.text;
    if (NextLine(rest) != kFormat) return std::nullopt;
    Entries entries;
    while (!rest.empty()) {
        const std::string_view line = NextLine(rest);
        if (line == kEnd) return rest.empty() ? std::optional(std::move(entries)) : std::nullopt;
        Seen seen;
        std::string_view fields = line;
        if (!Number(fields, seen.size, ' ') || !Number(fields, seen.changedNs, ' ') ||
            !Number(fields, seen.inode, ' ') || !Number(fields, seen.device, '\t') || fields.empty())
            return std::nullopt;
        entries.emplace(fields, seen);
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
