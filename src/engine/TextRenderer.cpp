#include "engine/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

constexpr float kShadowOffset = 2;   // logical pixels, down and right
constexpr float kShadowOpacity = 0.55f;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Lays `src` (straight alpha ARGB8888) over `dst` at (dx, dy). With `paint`,
// every pixel takes that colour and only the coverage of `src` is used.
void Over(SDL_Surface* dst, const SDL_Surface* src, int dx, int dy, float opacity, const Color* paint) {
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            Uint32 s = from[x];
            float sa = static_cast<float>(s >> 24) / 255 * opacity;
            // Skipping clear pixels also keeps `oa` above 0 for the division below.
            if (sa <= 0) continue;
            float sr = paint ? paint->r : static_cast<float>((s >> 16) & 0xFF);
            float sg = paint ? paint->g : static_cast<float>((s >> 8) & 0xFF);
            float sb = paint ? paint->b : static_cast<float>(s & 0xFF);
            Uint32 d = to[tx];
            float da = static_cast<float>(d >> 24) / 255;
            float oa = sa + da * (1 - sa);
            // Both surfaces hold straight alpha, so colours are weighted by their alpha and
            // divided by the combined one: white at half opacity over opaque black gives about 128
            // at full alpha.
            auto mix = [&](float sc, int shift) {
                float dc = static_cast<float>((d >> shift) & 0xFF);
                return static_cast<Uint32>(std::lround((sc * sa + dc * da * (1 - sa)) / oa)) << shift;
            };
            to[tx] = static_cast<Uint32>(std::lround(oa * 255)) << 24 | mix(sr, 16) | mix(sg, 8) | mix(sb, 0);
        }
    }
}

// The shadow's offset in output pixels; 0 without a shadow.
int ShadowPixels(const TextStyle& style, float scale) {
    return style.shadow ? std::max(1, static_cast<int>(std::lround(kShadowOffset * scale))) : 0;
}

// The outline's width in output pixels; 0 without an outline.
int OutlinePixels(const TextStyle& style, float scale) {
    return style.outline > 0 ? std::max(1, static_cast<int>(std::lround(style.outline * scale))) : 0;
}

// Room 100 and size 40 give 30 for Center and 60 for End. Content larger than the room gives a
// negative offset for both, so it overhangs instead of moving to the start.
float AlignedOffset(Align align, float room, float size) {
    switch (align) {
        case Align::Center: return (room - size) / 2;
        case Align::End: return room - size;
        case Align::Start: break;
    }
    return 0;
}

// Pixel rows of `lines` lines: the line skip between them, one font height, the shadow and the outline.
int ComposedHeight(TTF_Font* font, const TextStyle& style, std::size_t lines, float scale) {
    // `lines` must be at least 1, as the unsigned subtraction would wrap at 0; Height and Render
    // check that first. Three lines with a skip of 20, font height 18, shadow 2 and outline 1 need
    // 40 + 18 + 2 + 2 = 62 rows.
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
    return static_cast<int>(std::ceil(lineSkip * static_cast<float>(lines - 1))) + TTF_FontHeight(font) +
           ShadowPixels(style, scale) + 2 * OutlinePixels(style, scale);
}

}  // namespace

TextStyle TextStyle::Of(const Label& label) {
    TextStyle style;
    style.text = label.Text();
    style.fontSize = label.FontSize();
    style.color = label.color;
    style.align = label.align;
    style.verticalAlign = label.verticalAlign;
    style.wrap = label.wrap;
    style.lineSpacing = label.lineSpacing;
    style.shadow = label.shadow;
    style.bold = label.bold;
    style.outline = label.outline;
    style.outlineColor = label.outlineColor;
    style.breakOnlyAfter = label.breakOnlyAfter;
    style.width = label.Frame().w;
    style.height = label.Frame().h;
    return style;
}

// Styles with the same key are taken to draw alike, so a setting added to TextStyle that changes
// the picture belongs here too. Sizes keep six significant digits, and snprintf cuts at the
// array's end instead of running past it. The text goes last, where a | inside it cannot pass for
// a separator.
std::string TextStyle::Key(float scale) const {
    char numbers[200];
    std::snprintf(numbers, sizeof numbers, "%g|%02x%02x%02x%02x|%d%d|%d%d%d%d|%g|%02x%02x%02x%02x|%g|%gx%g|%g|",
                  fontSize, color.r, color.g, color.b, color.a, static_cast<int>(align),
                  static_cast<int>(verticalAlign), wrap, shadow, rich, bold, outline, outlineColor.r, outlineColor.g,
                  outlineColor.b, outlineColor.a, lineSpacing, width, height, scale);
    return numbers + breakOnlyAfter + "|" + text;
}

TextRenderer::TextRenderer(Log& log) : log_(log) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log_.Write(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    if (font_) TTF_CloseFont(font_);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextRenderer::FontFor(const TextStyle& style, float scale) {
    if (!ttfReady_) return nullptr;
    if (!located_) {
        located_ = true;
        face_ = FontLocator::Find();
        if (face_)
            log_.Write("text: font " + face_->file + ":" + std::to_string(face_->index) + " (" + face_->family + ")");
        else
            log_.Write("text: no font for zh-tw; texts are not drawn");
    }
    if (!face_) return nullptr;
    const int pixels = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    if (font_ && pixels == pixels_ && style.bold == bold_) return font_;
    if (std::find(failedSizes_.begin(), failedSizes_.end(), pixels) != failedSizes_.end()) return nullptr;
    if (!font_) {
        font_ = TTF_OpenFontIndex(face_->file.c_str(), pixels, face_->index);
        if (!font_) {
            failedSizes_.push_back(pixels);
            log_.Write("text: cannot open " + face_->file + " at " + std::to_string(pixels) + "px: " + TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
        pixels_ = pixels;
    }
    // The size an opening at `pixels` sets, on the face already open.
    if (pixels != pixels_ && TTF_SetFontSize(font_, pixels) != 0) {
        failedSizes_.push_back(pixels);
        log_.Write("text: cannot size " + face_->file + " at " + std::to_string(pixels) + "px: " + TTF_GetError());
        return nullptr;
    }
    pixels_ = pixels;
    if (style.bold != bold_) TTF_SetFontStyle(font_, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    bold_ = style.bold;
    return font_;
}

std::vector<LaidLine> TextRenderer::Layout(const TextStyle& style, float scale) {
    TTF_Font* font = FontFor(style, scale);
    if (!font) return {};
    std::vector<RichLine> lines = style.rich ? RichText::Parse(style.text, style.color)
                                             : std::vector<RichLine>{{{Utf8::Valid(style.text), style.color}}};
    // The breaker measures a line's text again as it places it (a run, then the whole line), right after
    // measuring it to see that it fits: each text is shaped once a layout.
    std::unordered_map<std::string, float> measured;
    LineBreaker breaker([font, &measured](std::string_view text) {
        auto [known, fresh] = measured.try_emplace(std::string(text), 0.0f);
        if (!fresh) return known->second;
        int w = 0, h = 0;
        if (!text.empty() && TTF_SizeUTF8(font, known->first.c_str(), &w, &h) == 0) known->second = static_cast<float>(w);
        return known->second;
    }, Utf8::Decode(style.breakOnlyAfter));
    return breaker.Layout(lines, style.wrap ? style.width * scale : 0);
}

// Draws in layers, shadows, outlines, then glyphs, and returns a surface the caller must free, or
// null when there is nothing to show or no canvas could be made. A canvas cut to the maximum size
// loses what lies beyond it, as Over clips to the edges.
SDL_Surface* TextRenderer::Compose(TTF_Font* font, const std::vector<LaidLine>& lines, const TextStyle& style,
                                   float scale, int maxWidth, int maxHeight) {
    float textWidth = 0;
    for (const LaidLine& line : lines) textWidth = std::max(textWidth, line.width);
    const float lineSkip = static_cast<float>(TTF_FontLineSkip(font)) * style.lineSpacing;
    const int shadow = ShadowPixels(style, scale);
    // Both the room left on each side and the reach of the outline stamps below: a pad of 1 takes
    // all eight neighbours, a pad of 2 leaves out the corners, since 4 + 4 exceeds 4 + 2.
    const int pad = OutlinePixels(style, scale);
    const int width = std::min(maxWidth, static_cast<int>(std::ceil(textWidth)) + shadow + 2 * pad);
    const int height = std::min(maxHeight, ComposedHeight(font, style, lines.size(), scale));
    if (textWidth <= 0 || width <= 0 || height <= 0) return nullptr;

    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) return nullptr;
    SDL_FillRect(canvas.get(), nullptr, 0);

    struct Piece {
        Surface surface;
        int x, y;
        float opacity;
    };
    std::vector<Piece> pieces;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LaidLine& line = lines[i];
        // Aligns within the widest line, not the label, as Render places the whole block. Centred
        // widths of 100 and 60 start at 0 and 20.
        float lineX = AlignedOffset(style.align, textWidth, line.width);
        // Rounding the product keeps errors from adding up: a skip of 20.4 puts lines at 0, 20 and
        // 41.
        int y = static_cast<int>(std::lround(lineSkip * static_cast<float>(i)));
        for (const PlacedRun& run : line.runs) {
            if (run.text.empty()) continue;
            // Rendered opaque; the colour's alpha goes into the piece's opacity instead, so it is
            // applied once and fades the shadow and outline too.
            Surface glyphs(TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{run.color.r, run.color.g, run.color.b, 255}));
            if (!glyphs) continue;
            if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888)
                glyphs.reset(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            if (!glyphs) continue;
            pieces.push_back({std::move(glyphs), static_cast<int>(std::lround(lineX + run.x)) + pad, y + pad,
                              static_cast<float>(run.color.a) / 255});
        }
    }
    // Every shadow first, so no line's shadow falls over the line above it.
    const Color dark{0, 0, 0, 255};
    if (shadow)
        for (const Piece& p : pieces) Over(canvas.get(), p.surface.get(), p.x + shadow, p.y + shadow, p.opacity * kShadowOpacity, &dark);
    // The outline is the glyphs stamped in its colour at every offset within its width.
    for (int oy = -pad; oy <= pad; ++oy)
        for (int ox = -pad; ox <= pad; ++ox)
            if ((ox || oy) && ox * ox + oy * oy <= pad * pad + pad)
                for (const Piece& p : pieces)
                    Over(canvas.get(), p.surface.get(), p.x + ox, p.y + oy, p.opacity, &style.outlineColor);
    // Last, so that no neighbour's outline covers a glyph; the null paint keeps each run's own
    // colours.
    for (const Piece& p : pieces) Over(canvas.get(), p.surface.get(), p.x, p.y, p.opacity, nullptr);
    return canvas.release();
}

bool TextRenderer::HasGlyph(char32_t character) {
    TTF_Font* font = FontFor(TextStyle{}, 1);
    return !font || TTF_GlyphIsProvided32(font, static_cast<Uint32>(character)) != 0;
}

float TextRenderer::Height(const TextStyle& style, std::size_t lines, float scale) {
    TTF_Font* font = FontFor(style, scale);
    return font && lines > 0 ? static_cast<float>(ComposedHeight(font, style, lines, scale)) : 0;
}

TextBlock TextRenderer::Render(SDL_Renderer* renderer, const TextStyle& style, float scale) {
    TextBlock block;
    if (style.text.empty() || scale <= 0) return block;
    std::vector<LaidLine> lines = Layout(style, scale);
    TTF_Font* font = FontFor(style, scale);
    if (lines.empty() || !font) return block;

    SDL_RendererInfo info{};
    int maxWidth = 8192, maxHeight = 8192;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0) maxWidth = info.max_texture_width;
        if (info.max_texture_height > 0) maxHeight = info.max_texture_height;
    }
    Surface canvas(Compose(font, lines, style, scale, maxWidth, maxHeight));
    if (!canvas) return block;
    block.texture = SDL_CreateTextureFromSurface(renderer, canvas.get());
    if (!block.texture) {
        log_.Write(std::string("text: texture failed: ") + SDL_GetError());
        return block;
    }
    SDL_SetTextureBlendMode(block.texture, SDL_BLENDMODE_BLEND);

    float textWidth = 0;
    for (const LaidLine& line : lines) textWidth = std::max(textWidth, line.width);
    const float shadow = static_cast<float>(ShadowPixels(style, scale)) / scale;
    const float pad = static_cast<float>(OutlinePixels(style, scale)) / scale;
    const float w = static_cast<float>(canvas->w) / scale, h = static_cast<float>(canvas->h) / scale;
    // The sizes are logical again here. Centred in a width of 200, text 100 wide with a pad of 2
    // puts the texture at 48 and the text itself at 50.
    block.textWidth = textWidth / scale;
    // The outline reaches past the text's box on every side, so the box itself stays where it was.
    block.placement = {AlignedOffset(style.align, style.width, block.textWidth) - pad,
                       AlignedOffset(style.verticalAlign, style.height, h - shadow - 2 * pad) - pad, w, h};
    return block;
}

}  // namespace engine
