#include "engine/PictureRasterCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/PictureFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'V', 'O', 'R', 'N', 'P', 'I', 'X', '1'};
constexpr std::string_view kSuffix = ".raster";

// The fixed part at the start of an entry; the checksum covers every byte after it.
struct Header {
    char magic[8];
    std::uint64_t checksum;
    std::uint32_t drawer;
    std::uint32_t askedWidth;
    std::uint32_t askedHeight;
    std::uint32_t fitted;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t format;
    std::uint32_t opaque;
    std::uint64_t sourceBytes;
};
static_assert(sizeof(Header) == 56, "the header is packed as written");
constexpr std::size_t kChecked = offsetof(Header, drawer);

// A 64-bit hash over words in four independent lanes, so a screen's worth of pixels takes well under
// a millisecond; each step is invertible, so a change in any one word always changes the result.
std::uint64_t Hash(std::string_view bytes, std::uint64_t seed = 0) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    auto step = [](std::uint64_t h, std::uint64_t word) {
        h = (h ^ word) * kMul;
        return h ^ (h >> 29);
    };
    std::uint64_t lanes[4] = {seed ^ bytes.size(), seed + 1, seed + 2, seed + 3};
    std::size_t at = 0;
    for (; at + 32 <= bytes.size(); at += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at + 8 * lane, 8);
            lanes[lane] = step(lanes[lane], word);
        }
    }
    std::uint64_t h = seed;
    for (std::uint64_t lane : lanes) h = step(h, lane);
    for (; at < bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, std::min<std::size_t>(8, bytes.size() - at));
        h = step(h, word);
    }
    return step(h, kMul);
}

std::size_t RowBytes(std::uint32_t width) { return static_cast<std::size_t>(width) * 4; }

// Writes all of `bytes` to a new file at `path`; false, with errno set, when any step fails.
bool WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            errno = error;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

}  // namespace

PictureRasterCache::PictureRasterCache(std::string folder, std::uint64_t maxBytes, std::uint32_t drawer, Log& log)
    : folder_(std::move(folder)), maxBytes_(maxBytes), drawer_(drawer), log_(log) {}

std::string PictureRasterCache::PathOf(const Key& key) const {
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-%dx%d%s", static_cast<unsigned long long>(Hash(key.source)), key.width,
                  key.height, key.fitted ? "" : "-stretched");
    return folder_ + name + std::string(kSuffix);
}

std::optional<PictureRasterCache::Raster> PictureRasterCache::Find(const Key& key) {
    const std::string path = PathOf(key);
    constexpr std::size_t kLargest =
        sizeof(Header) + PictureFile::kMaxBytes + std::size_t{4} * kMaxSide * kMaxSide;
    // Mapped, not read: the pixels go from the file cache straight into the texture. Entries are
    // replaced by a rename and never rewritten in place, so the mapped bytes stay as they were checked.
    MappedFile mapped = MappedFile::Open(path, kLargest);
    if (mapped.status() == MappedFile::Status::Missing) return std::nullopt;
    if (mapped.status() != MappedFile::Status::Ok) {
        Discard(path, "unreadable");
        return std::nullopt;
    }
    const std::string_view file = mapped.Bytes();
    Header header;
    if (file.size() < sizeof header) {
        Discard(path, "of the wrong size");
        return std::nullopt;
    }
    std::memcpy(&header, file.data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        Discard(path, "not an entry");
        return std::nullopt;
    }
    const bool sizesHold = header.width > 0 && header.height > 0 && header.width <= kMaxSide &&
                           header.height <= kMaxSide && header.sourceBytes <= PictureFile::kMaxBytes;
    const std::size_t pixelsAt = sizeof header + (sizesHold ? header.sourceBytes : 0);
    if (!sizesHold || file.size() != pixelsAt + RowBytes(header.width) * header.height) {
        Discard(path, "of the wrong size");
        return std::nullopt;
    }
    if (Hash(file.substr(kChecked)) != header.checksum) {
        Discard(path, "damaged");
        return std::nullopt;
    }
    // Another picture's bytes that share the name's hash, or ones drawn by another library, are stale.
    const bool same = header.drawer == drawer_ && header.askedWidth == static_cast<std::uint32_t>(key.width) &&
                      header.askedHeight == static_cast<std::uint32_t>(key.height) &&
                      header.fitted == (key.fitted ? 1u : 0u) &&
                      file.substr(sizeof header, header.sourceBytes) == key.source;
    if (!same) {
        Discard(path, "stale");
        return std::nullopt;
    }
    // Used now: the last to go when the folder is over its bound.
    ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
    Raster raster;
    raster.width = static_cast<int>(header.width);
    raster.height = static_cast<int>(header.height);
    raster.format = header.format;
    raster.opaque = header.opaque != 0;
    raster.pixelsAt = pixelsAt;
    raster.file = std::move(mapped);
    return raster;
}

bool PictureRasterCache::Store(const Key& key, const Pixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.width > kMaxSide || pixels.height > kMaxSide ||
        key.source.size() > PictureFile::kMaxBytes || pixels.pitch < pixels.width * 4)
        return false;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.drawer = drawer_;
    header.askedWidth = static_cast<std::uint32_t>(key.width);
    header.askedHeight = static_cast<std::uint32_t>(key.height);
    header.fitted = key.fitted ? 1 : 0;
    header.width = static_cast<std::uint32_t>(pixels.width);
    header.height = static_cast<std::uint32_t>(pixels.height);
    header.format = pixels.format;
    header.opaque = pixels.opaque ? 1 : 0;
    header.sourceBytes = key.source.size();

    const std::size_t row = RowBytes(header.width);
    std::string file(sizeof header + key.source.size() + row * header.height, '\0');
    char* out = file.data() + sizeof header;
    std::memcpy(out, key.source.data(), key.source.size());
    out += key.source.size();
    const auto* in = static_cast<const char*>(pixels.data);
    for (int y = 0; y < pixels.height; ++y, out += row, in += pixels.pitch) std::memcpy(out, in, row);
    std::memcpy(file.data(), &header, sizeof header);
    header.checksum = Hash(std::string_view(file).substr(kChecked));
    std::memcpy(file.data() + offsetof(Header, checksum), &header.checksum, sizeof header.checksum);

    std::error_code ignored;
    fs::create_directories(folder_, ignored);
    // Written aside and renamed, so a reader never meets half an entry; a crash between leaves a
    // file that the checks above throw away. A cache needs no durable write.
    const std::string path = PathOf(key);
    const std::string temp = path + ".tmp";
    if (!WriteFile(temp, file) || ::rename(temp.c_str(), path.c_str()) != 0) {
        Failed(std::string("cannot write ") + path + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (folderBytes_) *folderBytes_ += file.size();
    if (!folderBytes_ || *folderBytes_ > maxBytes_) DropOldest();
    return true;
}

void PictureRasterCache::DropOldest() {
    struct Kept {
        fs::path path;
        std::uint64_t bytes;
        fs::file_time_type used;
    };
    std::vector<Kept> kept;
    std::uint64_t total = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
        std::error_code ec;
        if (!entry.is_regular_file(ec)) continue;
        const std::uint64_t bytes = entry.file_size(ec);
        const fs::file_time_type used = entry.last_write_time(ec);
        if (ec) continue;
        kept.push_back({entry.path(), bytes, used});
        total += bytes;
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
    for (const Kept& entry : kept) {
        if (total <= maxBytes_) break;
        std::error_code ec;
        if (fs::remove(entry.path, ec)) total -= entry.bytes;
    }
    folderBytes_ = total;
}

void PictureRasterCache::Discard(const std::string& path, std::string_view why) {
    log_.Write("picture cache: removed " + path + " (" + std::string(why) + ")");
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Failed("cannot remove " + path + ": " + std::strerror(errno));
}

void PictureRasterCache::Failed(std::string_view what) {
    if (failureLogged_) return;
    failureLogged_ = true;
    log_.Write("picture cache: " + std::string(what));
}

}  // namespace engine
