#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/MappedFile.h"

namespace engine {

class Log;

// A folder of drawn pictures, so that a start or a screen that opens copies pixels an earlier run drew
// instead of drawing an SVG again. An entry is one picture drawn at one size: a short header, the
// picture file's bytes it was drawn from, and its pixel rows. It is named after a hash of those bytes
// and the size asked for, and read back only when its header and checksum hold and it was drawn from
// the very same bytes at the same size by the same drawing library; anything else (cut short, damaged,
// drawn from older bytes or by another library) is removed, so the caller draws the picture again.
// The folder is bounded in bytes: past the bound the entries used longest ago go. Owns nothing but
// its folder's files; a write that fails costs only the time saved next run (logged once).
class PictureRasterCache {
public:
    // A picture asked for: its file's bytes and the pixel size it is drawn at (`fitted`: its aspect kept).
    struct Key {
        std::string_view source;
        int width = 0;
        int height = 0;
        bool fitted = false;
    };

    // Drawn pixels to keep: four bytes a pixel, `pitch` bytes a row.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::uint32_t format = 0;   // the pixel format's number, as the drawing library names it
        bool opaque = false;
        const void* data = nullptr;
        int pitch = 0;
    };

    // Pixels read back: rows of width * 4 bytes inside the entry's mapped `file`, from `pixelsAt` on.
    struct Raster {
        int width = 0;
        int height = 0;
        std::uint32_t format = 0;
        bool opaque = false;
        MappedFile file;
        std::size_t pixelsAt = 0;
        const void* Data() const { return file.Bytes().data() + pixelsAt; }
        int Pitch() const { return width * 4; }
    };

    // Entries bigger than this are not kept: no picture of ours is drawn larger.
    static constexpr int kMaxSide = 4096;

    // `drawer` identifies the library that draws the pictures (its version): entries of another are stale.
    PictureRasterCache(std::string folder, std::uint64_t maxBytes, std::uint32_t drawer, Log& log);

    std::optional<Raster> Find(const Key& key);
    // Keeps the pixels under the key, then drops the oldest entries while the folder is over its bound;
    // false when they could not be kept.
    bool Store(const Key& key, const Pixels& pixels);
    // The file an entry of the key is kept in.
    std::string PathOf(const Key& key) const;
    const std::string& Folder() const { return folder_; }

private:
    // Counts the folder's files and removes the least recently used while they are over the bound.
    void DropOldest();
    // Removes an entry that cannot be used, so the picture is drawn and kept anew.
    void Discard(const std::string& path, std::string_view why);
    // Logs the first failure to write or remove; later ones only repeat it.
    void Failed(std::string_view what);

    std::string folder_;
    std::uint64_t maxBytes_;
    std::uint32_t drawer_;
    Log& log_;
    std::optional<std::uint64_t> folderBytes_;   // counted at the first store, then kept up to date
    bool failureLogged_ = false;
};

}  // namespace engine
