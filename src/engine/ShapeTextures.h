#pragma once
#include <cstddef>
#include <string>

#include "engine/Color.h"
#include "engine/FrameRecorder.h"
#include "engine/Geometry.h"
#include "engine/TextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// Rounded panels and their outlines with a one-pixel feathered edge. SDL's software triangle filler
// costs far more than a copy, so each filled look (size, radius, colour, output scale and the place's
// fraction of a pixel, which moves the feather) is rasterized once, by that same filler, into a
// texture, and copied at every frame; only the rim is blended, the inside is one plain fill, and only the
// rim is kept (a large panel's inside would be most of its pixels). Outlines
// are thin and cheap, and their triangles overlap and blend in turn, which one texture cannot repeat,
// so they are drawn directly. Everything goes through the painter's `FrameRecorder`. Owns the textures, bounded by a budget of pixel bytes. Destroy it
// before its renderer.
class ShapeTextures {
public:
    static constexpr std::size_t kBudgetBytes = 8u << 20;

    ShapeTextures(SDL_Renderer* renderer, FrameRecorder& frames, std::size_t budgetBytes = kBudgetBytes);

    // Shapes in logical pixels; `scale` is output pixels per logical pixel.
    void Fill(Rect rect, float radius, Color color, float scale);
    // A ring `width` wide inside the rectangle's edge, drawn directly.
    void Outline(Rect rect, float radius, float width, Color color, float scale);
    // Drops every texture (the renderer lost them).
    void Clear() { cache_.Clear(); }
    std::size_t Size() const { return cache_.Size(); }
    std::size_t Bytes() const { return cache_.Bytes(); }

private:
    struct Look;

    void Draw(const Look& look, Rect rect, float scale);
    CachedTexture Rasterize(const Look& look, float fractionX, float fractionY, float scale) const;
    // The textures of a rasterized shape: all of it, or only its rim when its inside is plain.
    void MakeTextures(SDL_Surface& whole, CachedTexture& shape) const;
    // When the textures cannot be made: the triangles straight onto the output, as before caching.
    void DrawDirect(const Look& look, Rect rect, float scale);
    void Copy(const CachedTexture& shape, int x, int y, float scale);

    SDL_Renderer* renderer_;
    FrameRecorder& frames_;
    TextureCache cache_;
    std::string key_;   // reused, so a frame of hits allocates nothing
};

}  // namespace engine
