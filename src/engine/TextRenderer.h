#pragma once
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/FontLocator.h"
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/LineBreaker.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

// How a piece of text is set inside a box of logical pixels.
struct TextStyle {
    std::string text;
    float fontSize = 28;
    Color color;
    Align align = Align::Start;
    Align verticalAlign = Align::Start;
    bool wrap = true;
    float lineSpacing = 1.15f;
    bool shadow = false;
    bool bold = false;
    float outline = 0;
    Color outlineColor;
    std::string breakOnlyAfter;
    bool rich = true;   // false shows colour tags literally (typed text)
    float width = 0, height = 0;

    static TextStyle Of(const Label& label);
    // Identifies the texture this style gives at a scale (output pixels per logical pixel).
    std::string Key(float scale) const;
};

// Text set into a texture at the output's real pixel size.
struct TextBlock {
    SDL_Texture* texture = nullptr;   // the caller owns it; null when there is nothing to draw
    Rect placement;                    // where to draw it, in logical pixels relative to the box
    float textWidth = 0;               // the widest line, in logical pixels (no shadow)
};

// Sets text with the game's one face: lays rich text out with the line
// breaker, then renders all lines into one texture, shadow and outline
// included. Owns one open font, set to the size and weight each text asks for. Keeps SDL_ttf initialised while it lives.
class TextRenderer {
public:
    explicit TextRenderer(Log& log);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The lines of a style at a scale, measured in output pixels; empty without a font.
    std::vector<LaidLine> Layout(const TextStyle& style, float scale);
    TextBlock Render(SDL_Renderer* renderer, const TextStyle& style, float scale);
    // The height in output pixels of `lines` laid-out lines of a style as Render sets them, shadow
    // included; 0 without a font.
    float Height(const TextStyle& style, std::size_t lines, float scale);
    // Whether the face has a glyph for the character; true without a font, where nothing is drawn.
    bool HasGlyph(char32_t character);
    // How many faces of the font are open: each costs megabytes of the font's tables.
    std::size_t OpenFaces() const { return font_ ? 1 : 0; }

private:
    // The face set to the style's size and boldness; null without a font. Set otherwise by the next call.
    TTF_Font* FontFor(const TextStyle& style, float scale);
    SDL_Surface* Compose(TTF_Font* font, const std::vector<LaidLine>& lines, const TextStyle& style, float scale,
                         int maxWidth, int maxHeight);

    Log& log_;
    bool ttfReady_ = false;
    bool located_ = false;
    std::optional<FontFace> face_;
    // The face opened once and set to the size and boldness each use asks for: every opening read and
    // kept megabytes of the face's tables again, four times for the title alone.
    TTF_Font* font_ = nullptr;
    int pixels_ = 0;
    bool bold_ = false;
    std::vector<int> failedSizes_;
};

}  // namespace engine
