#include "engine/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

namespace {

bool EndsWith(const std::string& s, const char* suffix) {
    const std::string tail(suffix);
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool PictureFile::HasInk(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    // A small raster is enough to see that the drawing has content.
    SDL_Surface* loaded = EndsWith(path, ".svg") ? IMG_LoadSizedSVG_RW(file, 64, 64) : IMG_Load_RW(file, 0);
    SDL_RWclose(file);
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    bool ink = false;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && !ink; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w && !ink; ++x) ink = row[x * 4 + 3] != 0;
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return ink;
}

}  // namespace engine
