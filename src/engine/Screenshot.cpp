#include "engine/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/Scene.h"

namespace engine {

bool Screenshot::Save(Control& root, const std::string& contentDir, const std::string& pngPath, Log& log) {
    auto fail = [&](const char* what) {
        log.Write("screenshot " + pngPath + ": " + what + ": " + SDL_GetError());
        return false;
    };
    // SVG needs no flag; PNG loading and saving do. Calling it again is harmless.
    IMG_Init(IMG_INIT_PNG);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(Scene::kWidth),
                                                          static_cast<int>(Scene::kHeight), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail("no surface");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return fail("no renderer");
    }
    {
        Painter painter(renderer, contentDir, log);   // its textures go before the renderer
        painter.Clear();
        painter.Draw(root);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    bool saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved || fail("cannot write");
}

}  // namespace engine
