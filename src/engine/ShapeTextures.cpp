#include "engine/ShapeTextures.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr int kMargin = 2;            // texture pixels around a shape, wider than its feather
constexpr int kMaxSide = 4096;        // larger shapes are drawn directly
constexpr std::size_t kMaxEntries = 512;

enum class Kind : char { Fill = 'f', Outline = 'o' };

Rect Inset(Rect r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

float ClampRadius(Rect r, float radius) { return std::clamp(radius, 0.0f, std::max(0.0f, std::min(r.w, r.h) / 2)); }

// The points of a rounded rectangle's edge, clockwise from the top-left arc;
// every corner has segments + 1 points so two outlines pair up point by point.
std::vector<SDL_FPoint> RoundedEdge(Rect r, float radius, int segments) {
    radius = ClampRadius(r, radius);
    struct Corner {
        float cx, cy, startAngle;
    };
    const Corner corners[4] = {{r.x + radius, r.y + radius, std::numbers::pi_v<float>},
                               {r.x + r.w - radius, r.y + radius, std::numbers::pi_v<float> * 1.5f},
                               {r.x + r.w - radius, r.y + r.h - radius, 0},
                               {r.x + radius, r.y + r.h - radius, std::numbers::pi_v<float> * 0.5f}};
    std::vector<SDL_FPoint> points;
    points.reserve(4 * static_cast<std::size_t>(segments + 1));
    for (const Corner& c : corners)
        for (int i = 0; i <= segments; ++i) {
            float a = c.startAngle + std::numbers::pi_v<float> / 2 * static_cast<float>(i) / static_cast<float>(segments);
            points.push_back({c.cx + radius * std::cos(a), c.cy + radius * std::sin(a)});
        }
    return points;
}

// Triangles of one colour gradient batch, sent to a renderer at once.
struct Triangles {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    int Add(SDL_FPoint p, SDL_Color c) {
        vertices.push_back({p, c, {0, 0}});
        return static_cast<int>(vertices.size()) - 1;
    }
    // A closed band between two paired outlines.
    void Band(const std::vector<SDL_FPoint>& a, SDL_Color ca, const std::vector<SDL_FPoint>& b, SDL_Color cb) {
        int base = static_cast<int>(vertices.size());
        for (const SDL_FPoint& p : a) Add(p, ca);
        for (const SDL_FPoint& p : b) Add(p, cb);
        int n = static_cast<int>(a.size());
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            indices.insert(indices.end(), {base + i, base + j, base + n + i, base + n + i, base + j, base + n + j});
        }
    }
    // A filled convex outline, as a fan around its centre.
    void Fan(SDL_FPoint centre, const std::vector<SDL_FPoint>& edge, SDL_Color c) {
        int middle = Add(centre, c);
        int base = static_cast<int>(vertices.size());
        for (const SDL_FPoint& p : edge) Add(p, c);
        int n = static_cast<int>(edge.size());
        for (int i = 0; i < n; ++i) indices.insert(indices.end(), {middle, base + i, base + (i + 1) % n});
    }
    void Submit(FrameRecorder& frames) const {
        frames.Geometry(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                        static_cast<int>(indices.size()));
    }
    void Submit(SDL_Renderer* renderer) const {
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
};

// Inside the rim, where a shape is one colour, the pixels of that colour; the rim is its edge width
// and radius with their feathers, and a pixel more.
void FindPlainInside(const SDL_Surface& surface, float radius, float width, CachedTexture& shape) {
    const int side = kMargin + static_cast<int>(std::ceil(width + 2)) + 1;
    const int cap = kMargin + static_cast<int>(std::ceil(std::max(radius, width) + 2)) + 1;
    const Rect inside{static_cast<float>(side), static_cast<float>(cap), static_cast<float>(surface.w - 2 * side),
                      static_cast<float>(surface.h - 2 * cap)};
    if (inside.w <= 0 || inside.h <= 0) return;
    auto row = [&](int y) { return static_cast<const std::uint32_t*>(surface.pixels) + y * (surface.pitch / 4); };
    const std::uint32_t first = row(cap)[side];
    for (int y = cap; y < surface.h - cap; ++y) {
        const std::uint32_t* pixels = row(y);
        for (int x = side; x < surface.w - side; ++x)
            if (pixels[x] != first) return;
    }
    std::uint8_t rgba[4];
    std::memcpy(rgba, &first, sizeof rgba);   // RGBA32 lies in memory in that order
    if (rgba[3] != 0 && rgba[3] != 255) return;   // a see-through inside is copied like the rim
    shape.plain = inside;
    shape.plainColor = rgba[3] == 0 ? Color{0, 0, 0, 0} : Color{rgba[0], rgba[1], rgba[2], 255};
}

// A part of a shape's rim around its plain inside: where it lies in the whole shape, and where it is kept, in
// the first texture (the rows above and below the inside, one under the other) or the second (the columns
// left and right of it, side by side). The inside is filled or skipped, never copied, so it is not kept.
struct RimPart {
    SDL_Rect inShape;
    SDL_Rect kept;
    bool second;
};

std::array<RimPart, 4> RimLayout(int w, int h, const Rect& plain) {
    const int px = static_cast<int>(plain.x), py = static_cast<int>(plain.y), pw = static_cast<int>(plain.w),
              ph = static_cast<int>(plain.h);
    const int below = h - py - ph, right = w - px - pw;
    return {{{{0, 0, w, py}, {0, 0, w, py}, false},
             {{0, py + ph, w, below}, {0, py, w, below}, false},
             {{0, py, px, ph}, {0, 0, px, ph}, true},
             {{px + pw, py, right, ph}, {px, 0, right, ph}, true}}};
}

// A surface holding the given parts of `whole`, each copied as it is to its place.
SDL_Surface* Gather(SDL_Surface& whole, const std::array<RimPart, 4>& parts, bool second) {
    int w = 0, h = 0;
    for (const RimPart& part : parts)
        if (part.second == second) {
            w = std::max(w, part.kept.x + part.kept.w);
            h = std::max(h, part.kept.y + part.kept.h);
        }
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, whole.format->format);
    if (!kept) return nullptr;
    SDL_SetSurfaceBlendMode(&whole, SDL_BLENDMODE_NONE);
    for (const RimPart& part : parts)
        if (part.second == second) {
            SDL_Rect from = part.inShape, to = part.kept;
            SDL_BlitSurface(&whole, &from, kept, &to);
        }
    return kept;
}

}  // namespace

// What a shape looks like, apart from where it is; sizes in logical pixels, already clamped.
struct ShapeTextures::Look {
    Kind kind;
    float w, h, radius, width;
    Color color;

    // The triangles of the shape with its top-left corner at (x, y), in units of `unit` output pixels.
    Triangles Build(float x, float y, float unit, float scale) const {
        const Rect r{x, y, w * unit, h * unit};
        const float rad = radius * unit, edge = width * unit;
        const SDL_Color c{color.r, color.g, color.b, color.a}, clear{color.r, color.g, color.b, 0};
        const int segments = std::clamp(static_cast<int>(radius * scale / 2.5f), 3, 16);
        Triangles t;
        if (kind == Kind::Fill) {
            // One output pixel of fading edge keeps the curve smooth without multisampling.
            const float feather = unit / scale;
            auto outline = RoundedEdge(r, rad, segments);
            t.Fan({r.x + r.w / 2, r.y + r.h / 2}, outline, c);
            t.Band(outline, c, RoundedEdge(Inset(r, -feather), rad + feather, segments), clear);
            return t;
        }
        const float feather = radius * scale < 0.5f ? 0 : unit / scale;
        auto outer = RoundedEdge(r, rad, segments);
        const Rect innerRect = Inset(r, edge);
        auto inner = RoundedEdge(innerRect, std::max(0.0f, rad - edge), segments);
        t.Band(outer, c, inner, c);
        if (feather > 0) {
            t.Band(RoundedEdge(Inset(r, -feather), rad + feather, segments), clear, outer, c);
            t.Band(inner, c, RoundedEdge(Inset(innerRect, feather), std::max(0.0f, rad - edge - feather), segments),
                   clear);
        }
        return t;
    }
};

ShapeTextures::ShapeTextures(SDL_Renderer* renderer, FrameRecorder& frames, std::size_t budgetBytes)
    : renderer_(renderer), frames_(frames), cache_(kMaxEntries, budgetBytes) {
    cache_.beforeDrop = [&frames] { frames.Forget(); };
}

void ShapeTextures::Fill(Rect rect, float radius, Color color, float scale) {
    if (color.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    Draw({Kind::Fill, rect.w, rect.h, ClampRadius(rect, radius), 0, color}, rect, scale);
}

void ShapeTextures::Outline(Rect rect, float radius, float width, Color color, float scale) {
    if (color.a == 0 || rect.w <= 0 || rect.h <= 0) return;
    width = std::min(width, std::min(rect.w, rect.h) / 2);
    DrawDirect({Kind::Outline, rect.w, rect.h, ClampRadius(rect, radius), width, color}, rect, scale);
}

void ShapeTextures::Draw(const Look& look, Rect rect, float scale) {
    // The texture's pixels line up with the output's, so only the fraction of a pixel changes its content.
    const float x = rect.x * scale, y = rect.y * scale;
    const float left = std::floor(x), top = std::floor(y);
    const float fraction[2] = {x - left, y - top};
    const float numbers[] = {look.w, look.h, look.radius, look.width, scale, fraction[0], fraction[1]};
    key_.assign(1, static_cast<char>(look.kind));
    key_.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key_.append(reinterpret_cast<const char*>(&look.color), sizeof look.color);
    const CachedTexture* shape = cache_.Find(key_);
    if (!shape) shape = &cache_.Put(key_, Rasterize(look, fraction[0], fraction[1], scale));
    if (!shape->texture) return DrawDirect(look, rect, scale);
    Copy(*shape, static_cast<int>(left) - kMargin, static_cast<int>(top) - kMargin, scale);
}

CachedTexture ShapeTextures::Rasterize(const Look& look, float fractionX, float fractionY, float scale) const {
    const int w = static_cast<int>(std::ceil(fractionX + look.w * scale)) + 2 * kMargin;
    const int h = static_cast<int>(std::ceil(fractionY + look.h * scale)) + 2 * kMargin;
    if (w > kMaxSide || h > kMaxSide) return {};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* painter = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    CachedTexture shape;
    if (painter) {
        // Unblended onto clear pixels the triangles leave their own colours, which a blended copy then lays
        // over the output exactly as blending the triangles there would.
        SDL_SetRenderDrawBlendMode(painter, SDL_BLENDMODE_NONE);
        look.Build(kMargin + fractionX, kMargin + fractionY, scale, scale).Submit(painter);
        SDL_RenderFlush(painter);
        SDL_DestroyRenderer(painter);
        shape.placement = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        FindPlainInside(*surface, look.radius * scale, look.width * scale, shape);
        MakeTextures(*surface, shape);
    }
    if (surface) SDL_FreeSurface(surface);
    return shape;
}

void ShapeTextures::MakeTextures(SDL_Surface& whole, CachedTexture& shape) const {
    auto keep = [&](SDL_Surface* pixels, SDL_Texture*& texture) {
        if (!pixels) return;
        texture = SDL_CreateTextureFromSurface(renderer_, pixels);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        shape.bytes += static_cast<std::size_t>(pixels->w) * static_cast<std::size_t>(pixels->h) * 4;
    };
    const bool rimOnly = shape.plain.w > 0 && shape.plain.h > 0;
    if (rimOnly) {
        const auto parts = RimLayout(whole.w, whole.h, shape.plain);
        for (const bool second : {false, true}) {
            SDL_Surface* kept = Gather(whole, parts, second);
            keep(kept, second ? shape.more : shape.texture);
            if (kept) SDL_FreeSurface(kept);
        }
    } else {
        keep(&whole, shape.texture);
    }
    if (shape.texture && (shape.more || !rimOnly)) return;
    // Drawn directly instead, as when the shape cannot be rasterized.
    for (SDL_Texture* texture : {shape.texture, shape.more})
        if (texture) SDL_DestroyTexture(texture);
    shape = {};
}

void ShapeTextures::DrawDirect(const Look& look, Rect rect, float scale) {
    look.Build(rect.x, rect.y, 1, scale).Submit(frames_);
}

void ShapeTextures::Copy(const CachedTexture& shape, int x, int y, float scale) {
    // A part of the texture to its place in the shape, in output pixels from the shape's corner.
    auto copy = [&](SDL_Texture* texture, SDL_Rect from, SDL_Point at) {
        if (from.w <= 0 || from.h <= 0) return;
        const SDL_FRect to{static_cast<float>(x + at.x) / scale, static_cast<float>(y + at.y) / scale,
                           static_cast<float>(from.w) / scale, static_cast<float>(from.h) / scale};
        frames_.Copy(texture, &from, to, Color{}, true);
    };
    const int w = static_cast<int>(shape.placement.w), h = static_cast<int>(shape.placement.h);
    const Rect& p = shape.plain;
    if (p.w <= 0 || p.h <= 0) return copy(shape.texture, {0, 0, w, h}, {0, 0});
    // The rim around the plain inside: above, below, left and right of it.
    for (const RimPart& part : RimLayout(w, h, p))
        copy(part.second ? shape.more : shape.texture, part.kept, {part.inShape.x, part.inShape.y});
    if (shape.plainColor.a == 0) return;
    const int px = static_cast<int>(p.x), py = static_cast<int>(p.y), pw = static_cast<int>(p.w),
              ph = static_cast<int>(p.h);
    // An opaque inside replaces what is under it, as blending it would.
    const Color c = shape.plainColor;
    const SDL_FRect inside{static_cast<float>(x + px) / scale, static_cast<float>(y + py) / scale,
                           static_cast<float>(pw) / scale, static_cast<float>(ph) / scale};
    frames_.Fill(inside, c, false);
}

}  // namespace engine
