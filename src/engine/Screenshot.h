#pragma once
#include <string>
#include <vector>

#include "engine/Control.h"

namespace engine {

class Log;

// Renders a control tree off screen at 720x1280 with SDL's software renderer
// and writes it as a PNG. Needs no window or video subsystem, so it works
// headless; it starts the font and image libraries itself when needed.
class Screenshot {
public:
    // False (and one log line) when the picture could not be made or written.
    static bool Save(Control& root, const std::string& contentDir, const std::string& pngPath, Log& log) {
        return Save(std::vector<Control*>{&root}, contentDir, pngPath, log);
    }
    // Draws the trees one over the other, the first at the bottom.
    static bool Save(const std::vector<Control*>& layers, const std::string& contentDir, const std::string& pngPath,
                     Log& log);
};

}  // namespace engine
