#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/RegularFile.h"

struct SDL_Surface;

namespace engine {

// Reads and checks a picture file the way the painter will use it (SVG or PNG).
class PictureFile {
public:
    // The largest picture today is an SVG of under 13 KB; a picture this large is no art of ours.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    // The file's bytes, read as a regular file of at most kMaxBytes (never a FIFO or a device).
    static RegularFile::ReadResult Read(const std::string& path);
    // True when the bytes decode into a picture with at least one visible pixel. Draws the picture,
    // so it costs what drawing it costs: the content check's, not a start's.
    static bool HasInk(std::string_view bytes, bool svg);
    // True when the bytes begin as an SVG or PNG picture, without drawing it.
    static bool LooksLikePicture(std::string_view bytes, bool svg);
    // True when a drawn picture has at least one visible pixel.
    static bool SurfaceHasInk(SDL_Surface* surface);
    static bool IsSvg(std::string_view path) { return path.ends_with(".svg"); }
    // The version of the library that draws SVG pictures: another one may draw other pixels.
    static std::uint32_t DrawerVersion();
};

}  // namespace engine
