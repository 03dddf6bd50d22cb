/*
 * Builds a chain in which each part needs the one before: surface, software renderer on it, then
 * painter. If a link fails, the painter stays null and DrawFrame returns false. Destruction runs
 * the chain backwards.
 */
#include "engine/OffscreenFrames.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/Scene.h"

namespace engine {

OffscreenFrames::OffscreenFrames(std::string contentDir, Log& log) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Scene::kWidth), static_cast<int>(Scene::kHeight),
                                              32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // Covers both failures, since without a surface no renderer was tried.
    if (!renderer_) {
        log.Write(std::string("off-screen frames: no renderer: ") + SDL_GetError());
        return;
    }
    painter_ = std::make_unique<Painter>(renderer_, std::move(contentDir), log);
}

OffscreenFrames::~OffscreenFrames() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenFrames::DrawFrame(const std::vector<Control*>& layers) {
    if (!painter_) return false;
    painter_->Clear();
    // Later layers are painted over earlier ones.
    for (Control* layer : layers) painter_->Draw(*layer);
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace engine
