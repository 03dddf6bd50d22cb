// Proves the browser build's libraries link and work together before the game is built with them:
// SDL has its browser drivers and starts its video, SDL_ttf shapes and draws Chinese text with the
// embedded font, SDL_image reads an SVG of the game's art and reads back a PNG it wrote itself.
// Prints "ok" when all of it worked, else the first step that failed and SDL's reason, and exits 1.
// Node has no page for the browser's video driver to draw on, so there SDL's video starts on its
// dummy driver, after the browser's driver was found among those built in.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

bool HasDriver(int count, const char* (*name)(int), const char* wanted) {
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(name(i), wanted) == 0) return true;
    }
    return false;
}

bool InBrowser() {
    return EM_ASM_INT({ return typeof document !== 'undefined'; }) != 0;
}

int Fail(const char* step) {
    const char* reason = SDL_GetError();
    std::printf("failed: %s%s%s\n", step, *reason ? ": " : "", reason);
    return 1;
}

// Writes the surface as a PNG into memory and reads it back; the size must survive the trip.
bool PngRoundTrip(SDL_Surface* picture) {
    std::vector<unsigned char> buffer(4u * 1024 * 1024);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (!out || IMG_SavePNG_RW(picture, out, 0) != 0) {
        if (out) SDL_RWclose(out);
        return false;
    }
    const Sint64 written = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_RWops* in = SDL_RWFromConstMem(buffer.data(), static_cast<int>(written));
    if (!in || !IMG_isPNG(in)) return false;
    SDL_Surface* back = IMG_Load_RW(in, 1);
    const bool same = back && back->w == picture->w && back->h == picture->h;
    SDL_FreeSurface(back);
    return same;
}

}  // namespace

int main() {
    if (!HasDriver(SDL_GetNumVideoDrivers(), SDL_GetVideoDriver, "emscripten")) {
        return Fail("the browser's video driver is not built in");
    }
    if (!HasDriver(SDL_GetNumAudioDrivers(), SDL_GetAudioDriver, "emscripten")) {
        return Fail("the browser's audio driver is not built in");
    }
    if (!InBrowser()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail("SDL_Init(SDL_INIT_VIDEO)");
    std::printf("video driver: %s\n", SDL_GetCurrentVideoDriver());
    if (TTF_Init() != 0) return Fail("TTF_Init");
    TTF_Font* font = TTF_OpenFont("/check/font.ttf", 24);
    if (!font) return Fail("TTF_OpenFont");
    for (const Uint32 glyph : {0x958bu, 0x59cbu, 0x5192u, 0x96aau}) {  // 開始冒險
        if (!TTF_GlyphIsProvided32(font, glyph)) return Fail("the font lacks a glyph of 開始冒險");
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "開始冒險", SDL_Color{255, 255, 255, 255});
    if (!text || text->w <= 0) return Fail("TTF_RenderUTF8_Blended");
    std::printf("text: %dx%d\n", text->w, text->h);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);

    const int formats = IMG_INIT_PNG;
    if ((IMG_Init(formats) & formats) != formats) return Fail("IMG_Init(IMG_INIT_PNG)");
    SDL_Surface* picture = IMG_Load("/check/picture.svg");
    if (!picture || picture->w <= 0) return Fail("IMG_Load(svg)");
    std::printf("svg: %dx%d\n", picture->w, picture->h);
    if (!PngRoundTrip(picture)) return Fail("PNG write and read back");
    SDL_FreeSurface(picture);

    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    std::printf("ok\n");
    return 0;
}
