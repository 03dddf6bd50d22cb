// vornstory-bare: the bare SDL2 + SDL2_ttf program the game's speed is measured against. It opens a
// 720x1280 window, draws one line of Noto Sans CJK TC (found through fontconfig, as the game finds it)
// and presents, in one of these modes:
//   start         quit after the first present
//   idle          after the first present print "ready" and wait on the event queue until quit
//   animate       three small sprites rising over a full-screen backdrop picture, a frame drawn and
//                 presented as the game's window loop does it (vsync when the renderer has it, else a
//                 16 ms sleep after each present); "ready" after the first present, then until quit,
//                 and at quit "N frames presented in S s" on standard error, counted from the first present
//   frames N      draw N frames of 50 cached labels off-screen at 720x1280 (the same software
//                 renderer the game's off-screen frames use), each in DrawFrame, for instruction counts
//   write SRC DIR COUNT   replace DIR/record.json COUNT times with the bytes of SRC (write a temporary
//                 file, fsync, rename, fsync the folder) and print the mean microseconds a write
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 720, kHeight = 1280;
constexpr Uint32 kFrameMillis = 16;  // the game's frame cap when presents do not wait for the display
constexpr int kSprites = 3, kSpriteSize = 48;
constexpr float kRiseSpeed = 40;  // logical pixels a second
constexpr const char* kLine = "在鳥籠打開之前，時間不斷重來。";

struct FontFile {
    std::string path;
    int index = 0;  // the face within a collection
};

FontFile FindFont() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK TC:lang=zh-tw"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    FontFile file;
    FcChar8* path = nullptr;
    if (font && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) file.path = reinterpret_cast<char*>(path);
    if (font) FcPatternGetInteger(font, FC_INDEX, 0, &file.index);
    if (font) FcPatternDestroy(font);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

SDL_Texture* Label(SDL_Renderer* renderer, TTF_Font* font, const std::string& text) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{240, 240, 250, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void Blit(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Rect to{x, y, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &to);
}

// One frame of the frame loop: clear, the 50 cached labels, present.
[[gnu::noinline]] void DrawFrame(SDL_Renderer* renderer, const std::vector<SDL_Texture*>& labels) {
    SDL_SetRenderDrawColor(renderer, 11, 17, 32, 255);
    SDL_RenderClear(renderer);
    for (std::size_t i = 0; i < labels.size(); ++i)
        Blit(renderer, labels[i], 20 + static_cast<int>(i % 2) * 360, 20 + static_cast<int>(i / 2) * 50);
    SDL_RenderPresent(renderer);
}

int Frames(TTF_Font* font, long count) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) return std::fprintf(stderr, "no renderer: %s\n", SDL_GetError()), 1;
    std::vector<SDL_Texture*> labels;
    for (int i = 0; i < 50; ++i) labels.push_back(Label(renderer, font, "標籤 " + std::to_string(i) + " 魔力彈"));
    for (long i = 0; i < count; ++i) DrawFrame(renderer, labels);
    for (SDL_Texture* t : labels) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::printf("frames %ld\n", count);
    return 0;
}

// A full-screen picture, a vertical gradient, so the backdrop is one texture copied whole every frame.
SDL_Texture* Backdrop(SDL_Renderer* renderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    for (int y = 0; y < kHeight; ++y) {
        const SDL_Rect row{0, y, kWidth, 1};
        const int shade = 32 * y / kHeight;
        SDL_FillRect(surface, &row, SDL_MapRGB(surface->format, static_cast<Uint8>(11 + shade),
                                               static_cast<Uint8>(17 + shade), static_cast<Uint8>(32 + 2 * shade)));
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// A small translucent disc, blended over the backdrop as the game's bubbles are.
SDL_Texture* Sprite(SDL_Renderer* renderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSpriteSize, kSpriteSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const int r = kSpriteSize / 2;
    for (int y = 0; y < kSpriteSize; ++y) {
        const int dy = y - r, half = dy * dy <= r * r ? static_cast<int>(SDL_sqrt(r * r - dy * dy)) : 0;
        const SDL_Rect row{r - half, y, 2 * half, 1};
        SDL_FillRect(surface, &row, SDL_MapRGBA(surface->format, 150, 200, 255, 150));
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Opened as the game opens its window's renderer: vsync when it can, logical 720x1280, smooth scaling.
SDL_Renderer* OpenRenderer(SDL_Window* window, bool& vsync) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    vsync = renderer != nullptr;
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer) SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
    return renderer;
}

void Ready() {
    std::printf("ready\n");
    std::fflush(stdout);
}

// Every frame: the backdrop, the sprites moved by the real time since the last frame, present.
void Animate(SDL_Renderer* renderer, bool vsync) {
    SDL_Texture* backdrop = Backdrop(renderer);
    SDL_Texture* sprite = Sprite(renderer);
    float rise = 0;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter(), since = last;
    long presents = 0;
    for (bool first = true;; first = false) {
        bool quit = false;
        for (SDL_Event event; SDL_PollEvent(&event);) quit = quit || event.type == SDL_QUIT;
        if (quit) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        rise += kRiseSpeed * static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        for (int i = 0; i < kSprites; ++i) {
            const float y = kHeight - std::fmod(rise + static_cast<float>(i * kHeight / kSprites), kHeight);
            const SDL_FRect to{static_cast<float>(120 + i * 200), y, kSpriteSize, kSpriteSize};
            SDL_RenderCopyF(renderer, sprite, nullptr, &to);
        }
        SDL_RenderPresent(renderer);
        if (first) {
            since = SDL_GetPerformanceCounter();
            Ready();
        } else {
            ++presents;
        }
        if (!vsync) SDL_Delay(kFrameMillis);
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - since) / frequency;
    std::fprintf(stderr, "%ld frames presented in %.1f s\n", presents, seconds);
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(backdrop);
}

int Window(TTF_Font* font, const std::string& mode) {
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    if (!window) return std::fprintf(stderr, "no window: %s\n", SDL_GetError()), 1;
    bool vsync = false;
    SDL_Renderer* renderer = OpenRenderer(window, vsync);
    if (!renderer) return std::fprintf(stderr, "no renderer: %s\n", SDL_GetError()), 1;
    if (mode == "animate") {
        Animate(renderer, vsync);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        return 0;
    }
    auto draw = [&] {
        SDL_Texture* line = Label(renderer, font, kLine);
        SDL_SetRenderDrawColor(renderer, 11, 17, 32, 255);
        SDL_RenderClear(renderer);
        if (line) Blit(renderer, line, 40, 600);
        SDL_RenderPresent(renderer);
        SDL_DestroyTexture(line);
    };
    draw();
    if (mode == "idle") {
        Ready();
        for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;)
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return 0;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Atomic and durable: a temporary file written and synced, renamed over the record, the folder synced.
bool DurableWrite(const std::string& dir, const std::string& bytes) {
    const std::string temp = dir + "/record.json.tmp", path = dir + "/record.json";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), path.c_str()) != 0) return false;
    const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
}

int Writes(const std::string& source, const std::string& dir, long count) {
    std::ifstream in(source, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return std::fprintf(stderr, "cannot read %s\n", source.c_str()), 1;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i)
        if (!DurableWrite(dir, bytes)) return std::perror("write"), 1;
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    std::printf("bytes %zu writes %ld us_per_write %.3f\n", bytes.size(), count, spent.count() / count);
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: vornstory-bare start | idle | animate | frames N | write SOURCE DIR COUNT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write") return argc == 5 ? Writes(argv[2], argv[3], std::atol(argv[4])) : Usage();
    if (mode != "start" && mode != "idle" && mode != "animate" && !(mode == "frames" && argc == 3)) return Usage();
    if (SDL_Init(mode == "frames" ? 0 : SDL_INIT_VIDEO) != 0 || TTF_Init() != 0)
        return std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError()), 1;
    const FontFile file = FindFont();
    TTF_Font* font = file.path.empty() ? nullptr : TTF_OpenFontIndex(file.path.c_str(), 36, file.index);
    if (!font) return std::fprintf(stderr, "no Noto Sans CJK TC font\n"), 1;
    const int status = mode == "frames" ? Frames(font, std::atol(argv[2])) : Window(font, mode);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_Quit();
    return status;
}
