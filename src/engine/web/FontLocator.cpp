#include "engine/FontLocator.h"

#include <sys/stat.h>

namespace engine {

// In a browser there is no fontconfig: the page's file system holds the game's own cut of the face
// (tools/web/font-subset.py), a single face, at a fixed place.
std::optional<FontFace> FontLocator::Find() {
    static constexpr const char* kFile = "/fonts/NotoSansTC-game.otf";
    struct stat info {};
    if (::stat(kFile, &info) != 0) return std::nullopt;
    return FontFace{kFile, 0, kFamily};
}

}  // namespace engine
