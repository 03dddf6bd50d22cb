#include "engine/Painter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/PictureFile.h"
#include "engine/ScrollBar.h"
#include "engine/SvgCrop.h"

namespace engine {

namespace {

constexpr float kBorderWidth = 2;
constexpr float kInputPadding = 18;
constexpr float kPressedShade = 0.72f;
constexpr float kPressedInset = 3;
constexpr float kDisabledCaptionAlpha = 0.6f;
constexpr Color kPlaceholderColor = Color::Rgb(0x7D879C);
constexpr Color kInputTextColor = Color::Rgb(0xFFFFFF);
constexpr Color kCaretColor = Color::Rgb(0x8FB8FF);
constexpr int kMaxPicturePixels = 4096;
constexpr Color kMissingPictureEdge = Color::Rgb(0xA9B2C8);
constexpr float kMissingPictureRadius = 8;

// Combines the colour's own alpha with the inherited one: 255 at 0.5 gives 128. The clamp keeps
// the result within a byte.
SDL_Color ToSdl(Color c, float alpha) {
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(c.a * std::clamp(alpha, 0.0f, 1.0f)))};
}

// Alpha is left alone, so shading darkens without making see-through: 200 at 0.72 becomes 144. The
// factor must lie within 0..1, or a channel could leave the byte range.
Color Shaded(Color c, float factor) {
    auto f = [factor](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * factor)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

// A rectangle smaller than twice the inset gets a negative size, which FillRounded skips.
Rect Inset(Rect r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

// A radius is at most half the shorter side: 30 on a 100 by 40 rectangle becomes 20.
float ClampRadius(Rect r, float radius) { return std::clamp(radius, 0.0f, std::max(0.0f, std::min(r.w, r.h) / 2)); }

bool EndsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

std::string CropKey(Rect crop) {
    char text[96];
    std::snprintf(text, sizeof text, "#%g,%g,%g,%g", crop.x, crop.y, crop.w, crop.h);
    return text;
}

// Whether every pixel of a picture is opaque (a backdrop), judged once when it loads.
bool Opaque(SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    // Only 32-bit pixels with an alpha mask are scanned. Other formats count as opaque when they
    // have neither an alpha mask nor a palette.
    if (format.BytesPerPixel != 4 || format.Amask == 0) return format.Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(format.format);
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface.h && opaque; ++y) {
        // Rows are found by pitch, which may be larger than the width in bytes.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w && opaque; ++x) opaque = (row[x] & format.Amask) == format.Amask;
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
    return opaque;
}

// Gives the heap's free pages back to the system: the pixels of a picture freed in the middle of the heap
// (made and dropped while a screen is prepared, a hidden map) otherwise stay counted as the game's memory.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The largest rectangle of the given aspect (width / height) centred in `r`.
Rect Fit(Rect r, float aspect) {
    // A zero aspect would divide by zero, so the rectangle is returned as it is.
    if (aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
    float w = r.w, h = r.w / aspect;
    // For a 200 by 100 rectangle and aspect 1, full width would need height 200; height 100 then
    // gives width 100, centred 50 from the left.
    if (h > r.h) {
        h = r.h;
        w = r.h * aspect;
    }
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, std::string contentDir, Log& log, std::string pictureCacheDir,
                 TextRenderer* text)
    : renderer_(renderer),
      contentDir_(std::move(contentDir)),
      log_(log),
      ownText_(text ? nullptr : std::make_unique<TextRenderer>(log)),
      text_(text ? *text : *ownText_),
      frames_(renderer),
      shapes_(renderer, frames_) {
    labels_.beforeDrop = pictures_.beforeDrop = [this] { frames_.Forget(); };
    labels_.sparesItsRound = pictures_.sparesItsRound = true;
    if (!pictureCacheDir.empty())
        rasters_.emplace(std::move(pictureCacheDir), kPictureCacheBytes, PictureFile::DrawerVersion(), log_);
}

Painter::~Painter() = default;

// Output pixels per logical unit, taken from the smaller axis and held within 0.25..4: a render
// scale of 1.5 by 2 gives 1.5. A scale that isn't positive counts as 1.
float Painter::OutputScale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    float s = std::min(sx, sy);
    return s > 0 ? std::clamp(s, 0.25f, 4.0f) : 1;
}

void Painter::Clear() {
    DropHiddenPictures();
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    SDL_RenderClear(renderer_);
    frames_.Begin(kBackdrop);
    for (TextureCache* cache : {&labels_, &pictures_}) cache->BeginUse();
    laterLayer_ = false;
}

void Painter::Draw(Control& root) {
    scale_ = OutputScale();
    output_ = OutputArea();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const bool firstLayer = frames_.Holding();
    Walk(root, 1, true);
    // Before the snapshot is made for the new frame, so the two are never alive together.
    if (firstLayer) DropHiddenPictures();
    laterLayer_ = true;
    frames_.Finish();
}

void Painter::DropHiddenPictures() {
    const std::size_t kept = pictures_.Size();
    pictures_.DropUnused([this](const std::string& key, const CachedTexture& p) {
        return p.keptElsewhere && p.bytes >= kHiddenPictureBytes && !drawnInLaterLayers_.contains(key);
    });
    if (pictures_.Size() != kept) ReturnFreedMemory();
}

void Painter::Prepare(Control& root) {
    scale_ = OutputScale();
    // The screen it replaces keeps only what its last frame showed (under a loading panel, little), and the
    // snapshot goes until the next frame, so the new screen's pictures are not made on top of all of it.
    for (TextureCache* cache : {&labels_, &pictures_}) cache->DropUnused();
    frames_.Reset();
    // The largest pictures first, while the fewest others are alive: making one holds its pixels twice.
    std::vector<PictureAsked> asked;
    prepared_ = &asked;
    Walk(root, 1, false);
    prepared_ = nullptr;
    std::stable_sort(asked.begin(), asked.end(), [](const PictureAsked& a, const PictureAsked& b) {
        return static_cast<long>(a.width) * a.height > static_cast<long>(b.width) * b.height;
    });
    for (const PictureAsked& p : asked) Picture(p.source, p.width, p.height, p.preserveAspect, p.crop);
    ReturnFreedMemory();
}

void Painter::ScreenOpened(Control& screen, Control& overlay) {
    scale_ = OutputScale();
    for (TextureCache* cache : {&labels_, &pictures_}) cache->BeginUse();
    Walk(screen, 1, false);
    Walk(overlay, 1, false);
    for (TextureCache* cache : {&labels_, &pictures_}) cache->DropUnused();
}

// Drops the cached drawing so that the next walk builds it again. failedPictures_ is kept, so a
// picture that failed isn't tried again.
void Painter::Invalidate() {
    labels_.Clear();
    pictures_.Clear();
    shapes_.Clear();
    frames_.Reset();
}

void Painter::Walk(Control& control, float parentAlpha, bool paint) {
    if (!control.Visible()) return;
    float alpha = parentAlpha * std::clamp(control.alpha, 0.0f, 1.0f);
    // A fully faded subtree still gets its textures prepared, so fading in costs nothing.
    if (alpha <= 0 && paint) return;
    Rect rect = control.ScreenRect();
    if (paint) {
        FillRounded(rect, control.cornerRadius * control.scale, control.fill.WithAlpha(alpha));
        // A button draws its edge over its own body, in the colour of its state.
        if (!dynamic_cast<Button*>(&control))
            Outline(rect, control.cornerRadius * control.scale, kBorderWidth, control.border.WithAlpha(alpha));
    }
    Content(control, rect, alpha, paint);
    if (paint && control.clipChildren) {
        PaintClipped(control, rect, alpha);
        return;
    }
    const auto& children = control.Children();
    for (std::size_t i = paint ? FirstUncovered(control, alpha) : 0; i < children.size(); ++i)
        Walk(*children[i], alpha, paint);
}

std::size_t Painter::FirstUncovered(const Control& parent, float alpha) const {
    SDL_Rect clip{};
    if (alpha < 1 || frames_.Clip(clip)) return 0;
    const auto& children = parent.Children();
    for (std::size_t i = children.size(); i-- > 0;) {
        const Control& c = *children[i];
        // Filled without blending and without a rounded edge: it replaces every pixel under it.
        if (!c.Visible() || c.alpha < 1 || c.fill.a != 255 || c.cornerRadius * c.scale * scale_ >= 0.5f) continue;
        const Rect r = c.ScreenRect();
        if (r.x <= output_.x && r.y <= output_.y && r.x + r.w >= output_.x + output_.w &&
            r.y + r.h >= output_.y + output_.h)
            return i;
    }
    return 0;
}

Rect Painter::OutputArea() const {
    int w = 0, h = 0;
    SDL_RenderGetLogicalSize(renderer_, &w, &h);
    if (w > 0 && h > 0) return {0, 0, static_cast<float>(w), static_cast<float>(h)};
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {0, 0, static_cast<float>(w) / scale_, static_cast<float>(h) / scale_};
}

void Painter::PaintClipped(Control& control, Rect rect, float alpha) {
    const SDL_Rect clip{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                        static_cast<int>(std::ceil(rect.w)), static_cast<int>(std::ceil(rect.h))};
    WithClip(clip, [&] {
        for (auto& child : control.Children()) Walk(*child, alpha, true);
    });
}

// Narrows the clip for one drawing call and then puts back the earlier one, or none if there was
// none. When nothing of the area remains, the call is skipped.
void Painter::WithClip(SDL_Rect clip, const std::function<void()>& draw) {
    SDL_Rect previous{};
    const bool hadClip = frames_.Clip(previous);
    // Nested views clip to what both of them show.
    if (hadClip && !SDL_IntersectRect(&clip, &previous, &clip)) clip = {0, 0, 0, 0};
    if (clip.w > 0 && clip.h > 0) {
        frames_.SetClip(&clip);
        draw();
    }
    frames_.SetClip(hadClip ? &previous : nullptr);
}

void Painter::Content(Control& control, Rect rect, float alpha, bool paint) {
    if (auto* button = dynamic_cast<Button*>(&control)) {
        PaintButton(*button, rect, alpha, paint);
    } else if (auto* label = dynamic_cast<Label*>(&control)) {
        PaintText(TextStyle::Of(*label), rect, control.scale, alpha, paint);
    } else if (auto* image = dynamic_cast<Image*>(&control)) {
        PaintPicture(image->Source(), rect, image->Frame(), image->preserveAspect, image->tint, image->flipX, alpha,
                     paint, image->crop);
    } else if (auto* bar = dynamic_cast<Bar*>(&control)) {
        PaintBar(*bar, rect, alpha, paint);
    } else if (auto* scroll = dynamic_cast<ScrollBar*>(&control)) {
        PaintScrollBar(*scroll, rect, alpha, paint);
    } else if (auto* field = dynamic_cast<InputField*>(&control)) {
        PaintInput(*field, rect, alpha, paint);
    }
}

void Painter::PaintButton(Button& button, Rect rect, float alpha, bool paint) {
    const bool enabled = button.Interactable();
    // A held button sinks in: a little smaller and darker, its caption a little lower.
    const bool sunk = enabled && button.pressed;
    const float zoom = button.scale;
    // The inset grows with the button: at zoom 2 a held button shrinks by 6 on each side.
    const float sink = sunk ? kPressedInset * zoom : 0;
    const Rect body = Inset(rect, sink);
    // The radius shrinks by the same amount, so the corners stay concentric: 12 with a sink of 3
    // becomes 9.
    const float radius = std::max(0.0f, button.cornerRadius * zoom - sink);
    if (paint) {
        Color fill = !enabled ? button.disabledTint : sunk ? Shaded(button.tint, kPressedShade) : button.tint;
        FillRounded(body, radius, fill.WithAlpha(alpha));
        // The edge lies over the body, which would hide it otherwise.
        Color edge = !enabled ? button.disabledBorder : sunk ? Shaded(button.border, kPressedShade) : button.border;
        Outline(body, radius, kBorderWidth, edge.WithAlpha(alpha));
    }
    if (!button.picture.empty()) {
        Color shade = sunk ? Shaded(Color{}, kPressedShade) : Color{};
        PaintPicture(button.picture, body, button.Frame(), true, shade, false, enabled ? alpha : alpha * 0.5f, paint);
    }
    Label& caption = button.Caption();
    if (!caption.Visible()) return;
    const Rect& f = caption.Frame();
    // The caption is placed from the full rectangle, not the shrunken body, so holding the button
    // moves it down by half the sink, 1.5 at zoom 1, and not sideways.
    Rect box{rect.x + f.x * zoom, rect.y + f.y * zoom + sink / 2, f.w * zoom, f.h * zoom};
    TextStyle style = TextStyle::Of(caption);
    float captionAlpha = alpha * std::clamp(caption.alpha, 0.0f, 1.0f);
    // A disabledCaption with alpha 0 means no colour was chosen; the normal one is then faded to
    // 0.6 instead.
    if (!enabled && button.disabledCaption.a > 0) style.color = button.disabledCaption;
    else if (!enabled) captionAlpha *= kDisabledCaptionAlpha;
    PaintText(style, box, zoom, captionAlpha, paint);
}

void Painter::PaintBar(const Bar& bar, Rect rect, float alpha, bool paint) {
    if (!paint) return;
    float radius = bar.cornerRadius * bar.scale;
    FillRounded(rect, radius, bar.trackColor.WithAlpha(alpha));
    // A fraction of 0.25 on a bar 200 wide fills 50.
    Rect filled{rect.x, rect.y, rect.w * bar.Fraction(), rect.h};
    if (filled.w > 0) FillRounded(filled, radius, bar.fillColor.WithAlpha(alpha));
}

void Painter::PaintScrollBar(const ScrollBar& bar, Rect rect, float alpha, bool paint) {
    if (!paint) return;
    float radius = bar.cornerRadius * bar.scale;
    FillRounded(rect, radius, bar.trackColor.WithAlpha(alpha));
    // The handle can move only over the track it doesn't cover: value 0.5 and size 0.2 give 0.4,
    // so it spans 40% to 60% of the track.
    const float travel = bar.Value() * (1 - bar.Size());
    Rect handle = rect;
    if (bar.direction == ScrollBar::Direction::LeftToRight) {
        handle.x += rect.w * travel;
        handle.w = rect.w * bar.Size();
    } else {
        handle.h = rect.h * bar.Size();
        // Vertical bars count from the bottom: on a track 100 high with size 0.2, value 0 puts the
        // handle 80 below the top and value 1 puts it at the top.
        handle.y = rect.y + rect.h - rect.h * travel - handle.h;
    }
    if (handle.w > 0 && handle.h > 0) FillRounded(handle, radius, bar.handleColor.WithAlpha(alpha));
}

void Painter::PaintInput(const InputField& field, Rect rect, float alpha, bool paint) {
    if (field.multiline) return PaintTextArea(field, rect, alpha, paint);
    const bool empty = field.Text().empty();
    TextStyle style;
    style.text = empty ? field.placeholder : field.Text();
    style.fontSize = field.fontSize;
    style.color = empty ? kPlaceholderColor : kInputTextColor;
    style.verticalAlign = Align::Center;
    style.wrap = false;
    style.rich = false;   // a typed "<color=...>" is just text
    // The style is measured in unzoomed units; the box below applies the zoom, so zooming the
    // field doesn't change the text's layout width.
    style.width = std::max(0.0f, field.Frame().w - 2 * kInputPadding);
    style.height = field.Frame().h;
    const float zoom = field.scale;
    Rect box{rect.x + kInputPadding * zoom, rect.y, style.width * zoom, rect.h};
    const CachedTexture* drawn = nullptr;
    // Passes back the cache entry, whose measured width tells where the caret goes.
    PaintText(style, box, zoom, alpha, paint, &drawn);
    if (!paint || !field.focused) return;
    // With only a placeholder showing, the caret stands at the start, where typing will begin.
    float textEnd = !empty && drawn && drawn->texture ? (drawn->placement.x + drawn->textWidth) * zoom : 0;
    Rect caret{box.x + textEnd + 2 * zoom, rect.y + rect.h * 0.22f, 3 * zoom, rect.h * 0.56f};
    FillRounded(caret, 0, kCaretColor.WithAlpha(alpha));
}

void Painter::PaintTextArea(const InputField& field, Rect rect, float alpha, bool paint) {
    const bool empty = field.Text().empty();
    TextStyle style;
    style.text = empty ? field.placeholder : field.Text();
    style.fontSize = field.fontSize;
    style.color = empty ? kPlaceholderColor : kInputTextColor;
    style.rich = false;
    style.width = std::max(0.0f, field.Frame().w - 2 * kInputPadding);
    const float zoom = field.scale;
    const float pad = kInputPadding * zoom;
    Rect box{rect.x + pad, rect.y + pad * 0.6f, style.width * zoom, std::max(0.0f, rect.h - pad * 1.2f)};
    // Puts the text into the cache even when nothing is painted; the painting call below then
    // finds it under the same key.
    PaintText(style, box, zoom, alpha, false);
    if (!paint) return;
    // The newest text is at the end: when it runs past the bottom, whole first lines scroll out of sight.
    const std::vector<LaidLine> lines = empty ? std::vector<LaidLine>{} : text_.Layout(style, scale_);
    // Text heights come in output pixels; dividing by scale_ makes them logical and the zoom fits
    // them to the field.
    auto heightOf = [&](std::size_t count) { return text_.Height(style, count, scale_) / scale_ * zoom; };
    const float lineTop = lines.size() > 1 ? heightOf(2) - heightOf(1) : 0;   // one line's advance
    std::size_t shown = lines.size();
    while (shown > 1 && heightOf(shown) > box.h) --shown;
    // With five lines of which three fit, the text moves up by two advances. The loop above stops
    // at one, so the last line stays even in a box too low for it.
    const float shift = lineTop * static_cast<float>(lines.size() - shown);
    // The clip spans the field's full width but only the box's height: scrolled lines are cut off,
    // while the caret may stand in the side padding.
    const SDL_Rect clip{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(box.y)),
                        static_cast<int>(std::ceil(rect.w)), static_cast<int>(std::ceil(box.h))};
    WithClip(clip, [&] {
        PaintText(style, {box.x, box.y - shift, box.w, box.h}, zoom, alpha, true);
        if (field.focused) {
            const float lineHeight = heightOf(1);
            // The caret belongs to the last line, one advance down for each line before it.
            const float top = lines.empty() ? 0 : lineTop * static_cast<float>(lines.size() - 1);
            const float x = lines.empty() ? 0 : lines.back().width / scale_ * zoom;
            Rect caret{box.x + x + 2 * zoom, box.y - shift + top + lineHeight * 0.12f, 3 * zoom, lineHeight * 0.76f};
            FillRounded(caret, 0, kCaretColor.WithAlpha(alpha));
        }
    });
}

// Draws text from the label cache and renders it on a miss. Placement is kept in logical units
// relative to the box, so one texture serves different zooms. With empty text `drawn` isn't
// written, so the caller has to set it to null beforehand.
void Painter::PaintText(const TextStyle& style, Rect box, float zoom, float alpha, bool paint,
                        const CachedTexture** drawn) {
    if (style.text.empty()) return;
    const std::string key = style.Key(scale_);
    const CachedTexture* cached = labels_.Find(key);
    if (!cached) {
        TextBlock block = text_.Render(renderer_, style, scale_);
        CachedTexture entry;
        entry.texture = block.texture;
        entry.placement = block.placement;
        entry.textWidth = block.textWidth;
        // An entry without a texture is stored too, so text that couldn't be rendered isn't tried
        // again each frame.
        cached = &labels_.Put(key, entry);
    }
    if (drawn) *drawn = cached;
    if (!paint || !cached->texture) return;
    const Rect& p = cached->placement;
    SDL_FRect dest{box.x + p.x * zoom, box.y + p.y * zoom, p.w * zoom, p.h * zoom};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(cached->texture, &blend);
    // The texture already carries its text colours, so it is tinted white and only the alpha
    // varies.
    frames_.Copy(cached->texture, nullptr, dest, Color{255, 255, 255, ToSdl(Color{}, alpha).a}, blend != SDL_BLENDMODE_NONE);
}

void Painter::PaintPicture(const std::string& source, Rect rect, Rect layout, bool preserveAspect, Color tint,
                           bool flipX, float alpha, bool paint, Rect crop) {
    if (source.empty()) return;
    auto pixels = [this](float logical) {
        return std::clamp(static_cast<int>(std::lround(logical * scale_)), 1, kMaxPicturePixels);
    };
    if (!paint && prepared_) {
        prepared_->push_back({source, pixels(layout.w), pixels(layout.h), preserveAspect, crop});
        return;
    }
    const CachedTexture* picture = Picture(source, pixels(layout.w), pixels(layout.h), preserveAspect, crop);
    if (paint && laterLayer_ && picture && picture->bytes >= kHiddenPictureBytes) drawnInLaterLayers_.insert(lastKey_);
    if (paint && !picture) {
        FillRounded(rect, kMissingPictureRadius, kMissingPicture.WithAlpha(alpha));
        Outline(rect, kMissingPictureRadius, kBorderWidth, kMissingPictureEdge.WithAlpha(alpha));
    }
    if (!paint || !picture || !picture->texture) return;
    Rect at = preserveAspect ? Fit(rect, picture->placement.w / picture->placement.h) : rect;
    SDL_FRect dest{at.x, at.y, at.w, at.h};
    SDL_Color c = ToSdl(tint, alpha);
    // Blending a picture without a see-through pixel only replaces what is under it, at many times the cost.
    frames_.Copy(picture->texture, nullptr, dest, {c.r, c.g, c.b, c.a}, !(picture->opaque && c.a == 255), flipX);
}

// A picture's texture; placement.w/h hold its size in pixels. SVG is drawn
// at the size it is shown, other formats load once at their own size.
const CachedTexture* Painter::Picture(const std::string& source, int pixelWidth, int pixelHeight, bool preserveAspect,
                                     Rect crop) {
    if (failedPictures_.contains(source)) return nullptr;
    const bool svg = EndsWithSvg(source);
    const bool cropped = svg && crop.w > 0 && crop.h > 0;
    const std::string key = svg ? source + "@" + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
                                      (preserveAspect ? "" : "!") + (cropped ? CropKey(crop) : "")
                                : source;
    lastKey_ = key;
    if (const CachedTexture* cached = pictures_.Find(key)) return cached;

    const std::string path = contentDir_ + "/" + source;
    auto fail = [&](const std::string& why) -> const CachedTexture* {
        failedPictures_.insert(source);
        log_.Write("picture " + why + ": " + source);
        return nullptr;
    };
    // Read as the content load read it: a FIFO or a device swapped in since then never stalls a frame.
    RegularFile::ReadResult read = PictureFile::Read(path);
    if (read.status == RegularFile::ReadResult::Status::Missing) return fail("not found");
    if (read.status != RegularFile::ReadResult::Status::Ok) return fail("unreadable");
    if (cropped) {
        std::optional<std::string> part = SvgCrop::Apply(read.text, crop);
        if (!part) return fail("cannot be cropped");
        read.text = std::move(*part);
    }
    // Keyed by the bytes drawn (a crop's included), not the file's name: a changed picture is drawn anew.
    const PictureRasterCache::Key rasterKey{read.text, pixelWidth, pixelHeight, preserveAspect};
    const bool kept = svg && rasters_;
    if (kept) {
        if (std::optional<PictureRasterCache::Raster> raster = rasters_->Find(rasterKey))
            if (const CachedTexture* made = FromRaster(key, *raster)) return made;
    }
    SDL_Surface* surface = nullptr;
    if (svg) {
        surface = DrawSvg(read.text, pixelWidth, pixelHeight, preserveAspect);
    } else if (SDL_RWops* file = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()))) {
        surface = IMG_Load_RW(file, 1);
    }
    if (!surface) return fail("unreadable");
    if (!PictureFile::SurfaceHasInk(surface)) {
        SDL_FreeSurface(surface);
        return fail("draws nothing");
    }
    const bool opaque = Opaque(*surface);
    const bool stored = kept && surface->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(surface) &&
                        rasters_->Store(rasterKey, {surface->w, surface->h, surface->format->format, opaque,
                                                    surface->pixels, surface->pitch});
    const CachedTexture* made = Keep(key, *surface, opaque, stored);
    SDL_FreeSurface(surface);
    return made ? made : fail("texture failed");
}

SDL_Surface* Painter::DrawSvg(const std::string& bytes, int pixelWidth, int pixelHeight, bool preserveAspect) {
    auto draw = [&](int width, int height) -> SDL_Surface* {
        SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!file) return nullptr;
        SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, width, height);
        SDL_RWclose(file);
        return surface;
    };
    SDL_Surface* surface = draw(pixelWidth, preserveAspect ? 0 : pixelHeight);
    // Fitted by width it may be too tall; then fit by height instead.
    if (surface && preserveAspect && surface->h > pixelHeight) {
        SDL_FreeSurface(surface);
        surface = draw(0, pixelHeight);
    }
    return surface;
}

SDL_Surface* Painter::SurfaceOf(const PictureRasterCache::Raster& raster) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(raster.Data()), raster.width, raster.height, 32,
                                              raster.Pitch(), raster.format);
}

const CachedTexture* Painter::FromRaster(const std::string& key, const PictureRasterCache::Raster& raster) {
    // The surface only points at the pixels read: no copy before the texture takes them.
    SDL_Surface* surface = SurfaceOf(raster);
    if (!surface) return nullptr;
    const CachedTexture* made = Keep(key, *surface, raster.opaque, true);
    SDL_FreeSurface(surface);
    return made;
}

const CachedTexture* Painter::Keep(const std::string& key, SDL_Surface& surface, bool opaque, bool keptElsewhere) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, &surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    CachedTexture entry;
    entry.texture = texture;
    entry.placement = {0, 0, static_cast<float>(surface.w), static_cast<float>(surface.h)};
    entry.opaque = opaque;
    entry.keptElsewhere = keptElsewhere;
    return &pictures_.Put(key, entry);
}

void Painter::FillRounded(Rect rect, float radius, Color color) {
    if (color.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    // Corners under half an output pixel wouldn't show, so a plain rectangle does: radius 0.4 is
    // square at scale 1 but rounded at scale 2, where it reaches 0.8.
    if (ClampRadius(rect, radius) * scale_ >= 0.5f) return shapes_.Fill(rect, radius, color, scale_);
    // Blending an opaque colour only replaces what is under it, at many times the cost.
    frames_.Fill({rect.x, rect.y, rect.w, rect.h}, color, color.a != 255);
}

// Radius and width stay in logical units and the scale goes with them, as for a rounded fill.
void Painter::Outline(Rect rect, float radius, float width, Color color) {
    shapes_.Outline(rect, radius, width, color, scale_);
}

}  // namespace engine
