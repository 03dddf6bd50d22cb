#pragma once
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Control;
class Log;
class Painter;

// A 720x1280 picture in memory drawn frame after frame by one painter kept between frames, as the window's
// painter is: its textures are cached across frames, so a frame costs what a frame in the window costs.
// The headless automation draws its "frames" here to measure that cost. Owns the surface, its software
// renderer and the painter.
class OffscreenFrames {
public:
    OffscreenFrames(std::string contentDir, Log& log);
    ~OffscreenFrames();
    OffscreenFrames(const OffscreenFrames&) = delete;
    OffscreenFrames& operator=(const OffscreenFrames&) = delete;

    // Clears, draws the layers in order and presents; false when no renderer could be made.
    bool DrawFrame(const std::vector<Control*>& layers);
private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

}  // namespace engine
