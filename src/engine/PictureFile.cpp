#include "engine/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string_view>

namespace engine {

namespace {

// Enough of the file to meet the root element after an XML prolog and comments.
constexpr std::size_t kLookBytes = 64 * 1024;
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

}  // namespace

RegularFile::ReadResult PictureFile::Read(const std::string& path) { return RegularFile::Read(path, kMaxBytes); }

bool PictureFile::HasInk(std::string_view bytes, bool svg) {
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!file) return false;
    // A small raster is enough to see that the drawing has content.
    SDL_Surface* loaded = svg ? IMG_LoadSizedSVG_RW(file, 64, 64) : IMG_Load_RW(file, 0);
    SDL_RWclose(file);
    if (!loaded) return false;
    const bool ink = SurfaceHasInk(loaded);
    SDL_FreeSurface(loaded);
    return ink;
}

bool PictureFile::LooksLikePicture(std::string_view bytes, bool svg) {
    const std::string_view head = bytes.substr(0, kLookBytes);
    if (svg) return head.find("<svg") != std::string_view::npos;
    return head.starts_with(kPngSignature);
}

bool PictureFile::SurfaceHasInk(SDL_Surface* surface) {
    // Four bytes a pixel with an alpha mask is what the SVG reader gives: read in place, no copy.
    SDL_Surface* direct = surface->format->BytesPerPixel == 4 && surface->format->Amask ? surface : nullptr;
    SDL_Surface* pixels = direct ? direct : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!pixels) return false;
    const Uint32 alpha = pixels->format->Amask;
    bool ink = false;
    SDL_LockSurface(pixels);
    for (int y = 0; y < pixels->h && !ink; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w && !ink; ++x) ink = (row[x] & alpha) != 0;
    }
    SDL_UnlockSurface(pixels);
    if (!direct) SDL_FreeSurface(pixels);
    return ink;
}

std::uint32_t PictureFile::DrawerVersion() {
    const SDL_version* version = IMG_Linked_Version();
    return (std::uint32_t{version->major} << 16) | (std::uint32_t{version->minor} << 8) | version->patch;
}

}  // namespace engine
