#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Control.h"
#include "engine/FrameRecorder.h"
#include "engine/PictureRasterCache.h"
#include "engine/ShapeTextures.h"
#include "engine/TextRenderer.h"
#include "engine/TextureCache.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Bar;
class Button;
class InputField;
class Log;
class ScrollBar;

// Draws a screen's control tree with an SDL renderer, in logical pixels
// (720x1280; the window loop sets the renderer's logical size). Owns the
// textures of texts and pictures, cached so that a frame only rebuilds what
// changed and dropped when the screen showing them closes; text is rendered at the output's real pixel size, read from the
// renderer's scale. The first layer drawn after `Clear` goes through a
// `FrameRecorder`, so the part of a frame that stays as it was is copied
// from a snapshot instead of drawn again. Given a folder, it keeps the SVG pictures it draws there
// (PictureRasterCache), so a later run copies their pixels instead. Destroy it before its renderer.
class Painter {
public:
    // The colour behind every screen.
    static constexpr Color kBackdrop = Color::Rgb(0x0B1120);
    // The tile drawn where a picture cannot be drawn (missing, unreadable, no ink), so the gap shows.
    static constexpr Color kMissingPicture = Color::Rgb(0x4A5470);

    // What the drawn pictures' folder may hold; a full set of the game's screens takes a fraction of it.
    static constexpr std::uint64_t kPictureCacheBytes = 96ull * 1024 * 1024;

    // `pictureCacheDir` empty: no drawn picture outlives the painter. `text` sets the texts when given (it
    // must outlive the painter); else the painter opens its own.
    Painter(SDL_Renderer* renderer, std::string contentDir, Log& log, std::string pictureCacheDir = {},
            TextRenderer* text = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Fills the whole output with the backdrop; starts a frame.
    void Clear();
    // Draws the shown part of a tree, parents under children; does not present.
    void Draw(Control& root);
    // Builds the textures a tree will need, without drawing (while a screen loads).
    void Prepare(Control& root);
    // A new screen opened: drops the texts' and pictures' textures that neither it nor the overlay
    // shows now, so a closed screen's pictures do not stay alive under the next one.
    void ScreenOpened(Control& screen, Control& overlay);
    // Drops every texture; call when the renderer lost them (target or device reset).
    void Invalidate();
    const FrameRecorder& Frames() const { return frames_; }
    // The folder of drawn pictures it keeps, for other pictures of the window (its icon); null when none.
    PictureRasterCache* KeptPictures() { return rasters_ ? &*rasters_ : nullptr; }
    // A surface over kept pixels, without a copy: free it before the raster goes.
    static SDL_Surface* SurfaceOf(const PictureRasterCache::Raster& raster);

private:
    // Drops the large pictures the frame has not drawn whose pixels the folder of drawn pictures keeps
    // (the map a battle hides for the rest of the screen's life): drawing one again is a copy from there.
    // A picture a later layer (the overlay) draws is left to the end of the frame.
    void DropHiddenPictures();
    void Walk(Control& control, float parentAlpha, bool paint);
    // The first of a control's children worth drawing: the last one whose fill hides the whole output
    // (a loading panel over the screen it leaves), as nothing drawn before it would show; else the first.
    std::size_t FirstUncovered(const Control& parent, float alpha) const;
    // The output in logical pixels.
    Rect OutputArea() const;
    void Content(Control& control, Rect rect, float alpha, bool paint);
    // Draws the children of a clipping control inside its rectangle only.
    void PaintClipped(Control& control, Rect rect, float alpha);
    // Runs `draw` clipped to `clip` within the clip already in effect; not at all when nothing is left.
    void WithClip(SDL_Rect clip, const std::function<void()>& draw);
    void PaintButton(Button& button, Rect rect, float alpha, bool paint);
    void PaintBar(const Bar& bar, Rect rect, float alpha, bool paint);
    void PaintScrollBar(const ScrollBar& bar, Rect rect, float alpha, bool paint);
    void PaintInput(const InputField& field, Rect rect, float alpha, bool paint);
    // A multi-line field: wrapped text inside the field, its last lines shown when it overflows.
    void PaintTextArea(const InputField& field, Rect rect, float alpha, bool paint);
    void PaintText(const TextStyle& style, Rect box, float zoom, float alpha, bool paint,
                   const CachedTexture** drawn = nullptr);
    // `layout` is the control's own frame: its size picks the SVG raster size, so animations reuse it.
    void PaintPicture(const std::string& source, Rect rect, Rect layout, bool preserveAspect, Color tint, bool flipX,
                      float alpha, bool paint, Rect crop = {});
    const CachedTexture* Picture(const std::string& source, int pixelWidth, int pixelHeight, bool preserveAspect,
                                 Rect crop);
    // The SVG drawn `pixelWidth` wide and at most `pixelHeight` high (exactly that when not `preserveAspect`).
    static SDL_Surface* DrawSvg(const std::string& bytes, int pixelWidth, int pixelHeight, bool preserveAspect);
    // The picture's texture under `key`, made from pixels the folder of drawn pictures kept; null when it could not be.
    const CachedTexture* FromRaster(const std::string& key, const PictureRasterCache::Raster& raster);
    // Makes the texture of a loaded picture and keeps it under `key`; null when the renderer refused it.
    // `keptElsewhere`: the folder of drawn pictures holds its pixels.
    const CachedTexture* Keep(const std::string& key, SDL_Surface& surface, bool opaque, bool keptElsewhere);

    void FillRounded(Rect rect, float radius, Color color);
    void Outline(Rect rect, float radius, float width, Color color);
    float OutputScale() const;

    SDL_Renderer* renderer_;
    std::string contentDir_;
    Log& log_;
    std::unique_ptr<TextRenderer> ownText_;
    TextRenderer& text_;
    FrameRecorder frames_;   // before the caches, which tell it when they drop a texture
    // Each frame is a round of use of the texts and pictures: beyond these budgets, what the frame did
    // not draw (a hidden part of the screen, a text since changed) is dropped, oldest first, and what it
    // drew is spared, so a frame never makes its own textures twice. The budgets hold a whole screen
    // with its hidden parts (the battle screen with its world map, about 20 MB of pictures; a full-screen
    // picture at 720x1280 is 3.6 MB), so going back to a part of the screen never rasterizes in a frame.
    static constexpr std::size_t kLabelBytes = 8u << 20, kPictureBytes = 32u << 20;
    // A picture this large that a frame did not draw is dropped at once when the folder of drawn pictures
    // keeps its pixels (`DropHiddenPictures`); the full-screen backdrops and the maps are this large.
    static constexpr std::size_t kHiddenPictureBytes = 1u << 20;
    TextureCache labels_{256, kLabelBytes};
    TextureCache pictures_{96, kPictureBytes};
    ShapeTextures shapes_;
    std::set<std::string> failedPictures_;
    std::optional<PictureRasterCache> rasters_;
    float scale_ = 1;
    Rect output_;
    // A picture a screen being prepared will draw, at its pixel size.
    struct PictureAsked {
        std::string source;
        int width, height;
        bool preserveAspect;
        Rect crop;
    };
    std::vector<PictureAsked>* prepared_ = nullptr;
    bool laterLayer_ = false;                    // the frame's first layer is drawn: the overlay's turn
    std::set<std::string> drawnInLaterLayers_;   // large pictures the overlay draws, dropped only at a frame's end
    std::string lastKey_;                        // the cache key of the picture last asked for   // while preparing: the pictures asked for, made after the walk
};

}  // namespace engine
