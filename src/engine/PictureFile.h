#pragma once
#include <string>

struct SDL_Surface;

namespace engine {

// Checks a picture file the way the painter will read it (SVG or PNG).
class PictureFile {
public:
    // True when the file decodes into a picture with at least one visible pixel. Draws the picture,
    // so it costs what drawing it costs: the content check's, not a start's.
    static bool HasInk(const std::string& path);
    // True when the file opens and begins as an SVG or PNG picture, without drawing it.
    static bool LooksLikePicture(const std::string& path);
    // True when a drawn picture has at least one visible pixel.
    static bool SurfaceHasInk(SDL_Surface* surface);
};

}  // namespace engine
