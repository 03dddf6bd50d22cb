/*
 * Saves a control tree as a PNG, loads it back and answers questions about its pixels. A failure
 * at any step leaves `shot_` null, so check Ok before trusting a measurement: every pixel then
 * reads as transparent black.
 */
#include "support/ScreenPixels.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Screenshot.h"

ScreenPixels::ScreenPixels(engine::Control& root, const std::string& pngPath, engine::Log& log) {
    if (!engine::Screenshot::Save(root, VORN_SOURCE_CONTENT_DIR, pngPath, log)) return;
    SDL_Surface* loaded = IMG_Load(pngPath.c_str());
    if (!loaded) return;
    // RGBA32 fixes the bytes as red, green, blue, alpha on any machine, which At relies on.
    shot_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
}

ScreenPixels::~ScreenPixels() { SDL_FreeSurface(shot_); }

engine::Color ScreenPixels::At(int x, int y) const {
    if (!shot_ || x < 0 || y < 0 || x >= shot_->w || y >= shot_->h) return {0, 0, 0, 0};
    // Rows are `pitch` bytes apart, which may exceed the width times 4. With a pitch of 400, pixel
    // (3, 2) starts at byte 812.
    const auto* p = static_cast<const std::uint8_t*>(shot_->pixels) + y * shot_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

engine::Color ScreenPixels::Brightest(engine::Rect r) const {
    engine::Color best{0, 0, 0, 255};
    // Edges are truncated and the end is excluded: y 10.5 with height 4 covers rows 10 to 13.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
            if (Luminance(At(x, y)) > Luminance(best)) best = At(x, y);
    return best;
}

int ScreenPixels::Differences(const ScreenPixels& other, engine::Rect r) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) n += At(x, y) == other.At(x, y) ? 0 : 1;
    return n;
}

double ScreenPixels::Luminance(engine::Color c) {
    auto linear = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ScreenPixels::Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // White on black gives 1.05 / 0.05 = 21; the argument order does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
