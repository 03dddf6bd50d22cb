#pragma once
#include <string>

namespace engine {

// Checks a picture file the way the painter will read it (SVG or PNG).
class PictureFile {
public:
    // True when the file decodes into a picture with at least one visible pixel.
    static bool HasInk(const std::string& path);
};

}  // namespace engine
