#include "content/StoryCheckRecord.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/RegularFile.h"

namespace {

// The first line: a record written by a reader of other rules is another format, never trusted.
constexpr const char* kFormat = "vorn story check 1 " VORN_VERSION;
constexpr const char* kEnd = "end";
constexpr std::size_t kMaxBytes = 1024 * 1024;

// FNV-1a, 64 bits: a changed byte, a moved boundary between files or a renamed file changes the key.
class Fnv {
public:
    void Add(const void* data, std::size_t size) {
        for (const unsigned char* p = static_cast<const unsigned char*>(data); size--; ++p) {
            hash_ ^= *p;
            hash_ *= 0x100000001b3ULL;
        }
    }
    void AddSized(const std::string& text) {
        const std::uint64_t size = text.size();
        Add(&size, sizeof size);
        Add(text.data(), text.size());
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

std::uint64_t StoryCheckRecord::Key(const Files& files, const std::string& how) {
    Fnv fnv;
    fnv.AddSized(how);
    for (const auto& [name, bytes] : files) {
        fnv.AddSized(name);
        fnv.AddSized(bytes);
    }
    return fnv.Value();
}

std::optional<StoryCheckRecord> StoryCheckRecord::Read(const std::string& path) {
    engine::RegularFile::ReadResult read = engine::RegularFile::Read(path, kMaxBytes);
    if (read.status != engine::RegularFile::ReadResult::Status::Ok) return std::nullopt;
    std::istringstream in(read.text);
    std::string line;
    if (!std::getline(in, line) || line != kFormat) return std::nullopt;
    if (!std::getline(in, line) || line.size() != 4 + 16 || line.rfind("key ", 0) != 0) return std::nullopt;
    StoryCheckRecord record;
    const char* digits = line.data() + 4;
    auto [end, error] = std::from_chars(digits, line.data() + line.size(), record.key, 16);
    if (error != std::errc{} || end != line.data() + line.size()) return std::nullopt;
    while (std::getline(in, line)) {
        if (line == kEnd) return in.peek() == EOF ? std::optional(std::move(record)) : std::nullopt;
        const std::size_t tab = line.rfind('\t');
        if (tab == std::string::npos || tab + 1 == line.size()) return std::nullopt;
        record.pictures.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return std::nullopt;   // cut short before its end line
}

bool StoryCheckRecord::Write(const std::string& path) const {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::string text = kFormat;
    text.append("\nkey ").append(Hex(key)).append("\n");
    for (const Picture& p : pictures) {
        // A line break or tab in a name would make another record: such a record is not written at all.
        if (p.at.find('\n') != std::string::npos || p.picture.find_first_of("\t\n") != std::string::npos)
            return false;
        text += p.at + "\t" + p.picture + "\n";
    }
    text.append(kEnd).append("\n");
    // Written aside and renamed over the old one, so a reader finds the old record or the new one.
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::filesystem::rename(temporary, path, error);
    return !error;
}
