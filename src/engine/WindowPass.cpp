#include "engine/WindowPass.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <optional>

#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/PictureFile.h"
#include "engine/WindowPlacement.h"
#include "engine/WindowScript.h"

namespace engine {

namespace {

constexpr double kMaxFrameSeconds = 1.0 / 3;   // a long stall counts as this much game time
constexpr double kPresentReportSeconds = 10;   // how often the debug log counts the presented frames
// Movement for the eye (a bubble's rise, a figure's sway) reads as smooth at 30 frames a second.
constexpr double kPacedFrameSeconds = 1.0 / 30;

struct Lifecycle {
    Engine* engine;
    AudioDevice* audio;
    SDL_threadID mainThread;
    std::atomic<bool> backgroundPending{false};
    bool savedForBackground = false;
};

void EnterBackground(Lifecycle& life) {
    if (life.savedForBackground) return;
    life.savedForBackground = true;
    life.engine->EnterBackground();
    life.audio->Pause(true);
}

// Phones may send lifecycle events from another thread; game code runs only on
// the main one, so such a request is handed over through a flag.
int LifecycleFilter(void* data, SDL_Event* event) {
    auto& life = *static_cast<Lifecycle*>(data);
    if (event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING) {
        if (SDL_ThreadID() == life.mainThread) EnterBackground(life);
        else life.backgroundPending = true;
    }
    return 1;
}

// Opens the window at the largest 9:16 size the desktop's usable area holds; once the window manager
// tells the frame it draws around the window, fits it again with the frame counted.
SDL_Window* OpenWindow(const std::string& title, Uint32 flags) {
    SDL_Rect bounds{};
    WindowPlacement::Area usable{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) usable = {bounds.x, bounds.y, bounds.w, bounds.h};
    const bool known = usable.w > 0 && usable.h > 0;
    WindowPlacement::Area area = WindowPlacement::Fit(usable, {});
    SDL_Window* window = SDL_CreateWindow(title.c_str(), known ? area.x : SDL_WINDOWPOS_CENTERED,
                                          known ? area.y : SDL_WINDOWPOS_CENTERED, area.w, area.h, flags);
    if (!window) return nullptr;
    SDL_SetWindowMinimumSize(window, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    WindowPlacement::Borders frame;
    if (known && SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
        frame.top + frame.left + frame.bottom + frame.right > 0) {
        area = WindowPlacement::Fit(usable, frame);
        SDL_SetWindowSize(window, area.w, area.h);
        SDL_SetWindowPosition(window, area.x, area.y);
    }
    return window;
}

// Counts presented frames for the debug log: one line per report period, so a measurement can see
// how often a screen that waits for the player still draws.
struct PresentCounter {
    Log& log;
    bool on;
    Uint64 since;
    int count = 0;

    void Presented() { ++count; }
    void ReportIfDue(Uint64 now, double frequency) {
        const double seconds = static_cast<double>(now - since) / frequency;
        if (!on || seconds < kPresentReportSeconds) return;
        log.Write("window: " + std::to_string(count) + " frames presented in " +
                  std::to_string(static_cast<int>(seconds + 0.5)) + " s");
        since = now;
        count = 0;
    }
};

// Esc on the desktop and a phone's back key are the one back action the screens see.
bool IsBackKey(const SDL_Keysym& key) {
    return key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK || key.scancode == SDL_SCANCODE_AC_BACK;
}

Uint32 WakeOnce(Uint32, void*) {
    WindowPass::WakeFromAnyThread();
    return 0;
}

WindowScript::Clock RealClock() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return {[frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; },
            [](double seconds) { SDL_AddTimer(static_cast<Uint32>(std::ceil(seconds * 1000)) + 1, WakeOnce, nullptr); }};
}

// The window's icon, read as every picture is (a regular file of a bounded size); a bad one leaves the default.
// The icon is drawn at its own size; a window that keeps drawn pictures draws it once.
void SetIcon(SDL_Window* window, const std::string& path, PictureRasterCache* kept) {
    const RegularFile::ReadResult read = PictureFile::Read(path);
    if (read.status != RegularFile::ReadResult::Status::Ok) return;
    const PictureRasterCache::Key key{read.text, 0, 0, true};
    if (std::optional<PictureRasterCache::Raster> raster = kept ? kept->Find(key) : std::nullopt) {
        if (SDL_Surface* icon = Painter::SurfaceOf(*raster)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
            return;
        }
    }
    SDL_RWops* file = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()));
    if (SDL_Surface* icon = file ? IMG_Load_RW(file, 1) : nullptr) {
        if (kept && PictureFile::IsSvg(path) && icon->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(icon))
            kept->Store(key, {icon->w, icon->h, icon->format->format, false, icon->pixels, icon->pitch});
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

Point At(Sint32 x, Sint32 y) { return {static_cast<float>(x), static_cast<float>(y)}; }

// Writes to the log why SDL could not do `what`; false, for the opening to return.
bool Cannot(Log& log, const char* what) {
    log.Write(std::string("cannot ") + what + ": " + SDL_GetError());
    return false;
}

void SetHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");   // touch arrives as mouse: one pointer layer
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the phone's back key is the game's, not the system's
}

struct Renderer {
    SDL_Renderer* renderer;
    bool vsync;   // presenting waits for the display
};

// A renderer drawing the 720x1280 logical screen: the hardware's that waits for the display if there is
// one, else the software one; none when neither can be made.
Renderer OpenRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const bool vsync = renderer != nullptr;
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer)
        SDL_RenderSetLogicalSize(renderer, static_cast<int>(Scene::kWidth), static_cast<int>(Scene::kHeight));
    return {renderer, vsync};
}

}  // namespace

struct WindowPass::Opened {
    SDL_Window* window;
    SDL_Renderer* renderer;
    bool vsync;
    std::unique_ptr<Painter> painter;
    Lifecycle life;
    PresentCounter presents;
    std::unique_ptr<WindowScript> script;
    Uint64 last;
    double frequency;
    Uint64 lastPresent = 0;

    ~Opened() {
        painter.reset();  // its textures belong to the renderer
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
};

void WindowPass::WakeFromAnyThread() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

WindowPass::WindowPass(Engine& engine, AudioDevice& audio, Options options)
    : engine_(engine), audio_(audio), options_(std::move(options)), pointer_(engine) {}

WindowPass::~WindowPass() {
    if (opened_) Close();
}

bool WindowPass::Open() {
    Log& log = engine_.GetLog();
    SetHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Cannot(log, "start video");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = OpenWindow(options_.title, flags);
    if (!window) return Cannot(log, "open a window");
    const Renderer renderer = OpenRenderer(window);
    if (!renderer.renderer) {
        Cannot(log, "create a renderer");   // before the window goes, which may set SDL's error anew
        SDL_DestroyWindow(window);
        return false;
    }
    SDL_StopTextInput();  // desktop SDL starts with text input on; only a focused field wants it

    const Uint64 now = SDL_GetPerformanceCounter();
    auto made = std::make_unique<Painter>(renderer.renderer, options_.contentDir, log, options_.pictureCacheDir,
                                          &engine_.Text());
    opened_.reset(new Opened{window, renderer.renderer, renderer.vsync, std::move(made),
                             Lifecycle{&engine_, &audio_, SDL_ThreadID()}, PresentCounter{log, options_.logPresents, now},
                             nullptr, now, static_cast<double>(SDL_GetPerformanceFrequency())});
    // The icon after the painter, so it comes from the kept pictures as the screens' pictures do.
    if (!options_.iconPath.empty()) SetIcon(window, options_.iconPath, opened_->painter->KeptPictures());
    HookEngine();
    if (options_.script)
        opened_->script = std::make_unique<WindowScript>(engine_, pointer_, *options_.script, RealClock(), std::cout, std::cerr);
    redraw_ = true;
    return true;
}

void WindowPass::HookEngine() {
    SDL_AddEventWatch(LifecycleFilter, &opened_->life);
    Painter& painter = *opened_->painter;
    engine_.onTextInput = [](bool on) {
        if (on) SDL_StartTextInput();
        else SDL_StopTextInput();
    };
    engine_.onScenePrepared = [&painter](Scene& scene) { painter.Prepare(scene.Root()); };
    engine_.onSceneOpened = [this, &painter](Scene& scene) {
        painter.ScreenOpened(scene.Root(), engine_.Overlay());
        redraw_ = true;
    };
}

WindowPass::Outcome WindowPass::Pass() {
    if (!opened_ || finished_) return Finish({});
    PumpEvents();
    if (engine_.QuitRequested()) return Finish({});

    Advance();
    Outcome outcome;
    outcome.presented = PresentIfDirty();
    if (outcome.presented) {
        if (options_.quitAfterFirstFrame) return Finish(outcome);
        audio_.Start();
    }
    opened_->presents.ReportIfDue(opened_->last, opened_->frequency);
    if (opened_->script && presented_) opened_->script->Step();
    if (engine_.QuitRequested()) return Finish(outcome);
    outcome.dueIn = NextPassIn();
    resting_ = outcome.dueIn != 0.0;
    return outcome;
}

int WindowPass::Close() {
    if (!opened_) return 0;
    SDL_DelEventWatch(LifecycleFilter, &opened_->life);
    engine_.onTextInput = nullptr;
    engine_.onScenePrepared = nullptr;
    engine_.onSceneOpened = nullptr;
    const bool failed = opened_->script && opened_->script->Failed();
    opened_.reset();
    return failed ? 1 : 0;
}

bool WindowPass::PresentWaitsForDisplay() const { return opened_ && opened_->vsync; }

void WindowPass::PumpEvents() {
    SDL_Event event;
    bool have = SDL_PollEvent(&event) != 0;
    // The time asleep passes before the event that ended the sleep, so what a tap starts begins at its start.
    if (resting_ && have) Advance();
    for (; have; have = SDL_PollEvent(&event) != 0) Handle(event);
    if (opened_->life.backgroundPending.exchange(false)) EnterBackground(opened_->life);
}

void WindowPass::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: engine_.Quit(); break;
        case SDL_APP_WILLENTERBACKGROUND: EnterBackground(opened_->life); break;
        case SDL_APP_DIDENTERFOREGROUND: EnterForeground(); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: HandlePointer(event); break;
        case SDL_TEXTINPUT:
            if (InputField* field = engine_.Focused()) field->Type(event.text.text);
            break;
        case SDL_KEYDOWN: HandleKey(event.key); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                redraw_ = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) opened_->painter->Invalidate();
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            opened_->painter->Invalidate();
            redraw_ = true;
            break;
        default: break;
    }
}

void WindowPass::EnterForeground() {
    if (opened_->life.savedForBackground) engine_.EnterForeground();
    opened_->life.savedForBackground = false;
    audio_.Pause(false);
    redraw_ = true;
}

void WindowPass::HandlePointer(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        pointer_.Move(At(event.motion.x, event.motion.y));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    const Point at = At(event.button.x, event.button.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) pointer_.Press(at);
    else pointer_.Release(at);
}

void WindowPass::HandleKey(const SDL_KeyboardEvent& key) {
    // A held key repeats; one press goes back one step.
    if (IsBackKey(key.keysym)) {
        if (!key.repeat) engine_.Back();
        return;
    }
    InputField* field = engine_.Focused();
    if (!field) return;
    if (key.keysym.sym == SDLK_BACKSPACE) field->Backspace();
    if (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) engine_.Focus(nullptr);
}

void WindowPass::Advance() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = std::min(static_cast<double>(now - opened_->last) / opened_->frequency, kMaxFrameSeconds);
    opened_->last = now;
    engine_.Frame(static_cast<float>(dt));
    pointer_.Update();
}

bool WindowPass::PresentIfDirty() {
    Scene* scene = engine_.CurrentScene();
    const bool moving = engine_.NextWakeIn().value_or(1) <= 0;
    // Both flags are taken every pass, so neither layer keeps a stale one.
    const bool sceneDirty = scene && scene->Root().TakeDirty();
    const bool overlayDirty = engine_.Overlay().TakeDirty();
    if (!scene || !(sceneDirty || overlayDirty || redraw_ || moving)) return false;
    Painter& painter = *opened_->painter;
    painter.Clear();
    painter.Draw(scene->Root());
    painter.Draw(engine_.Overlay());
    SDL_RenderPresent(opened_->renderer);
    opened_->lastPresent = SDL_GetPerformanceCounter();
    opened_->presents.Presented();
    redraw_ = false;
    presented_ = true;
    return true;
}

std::optional<double> WindowPass::NextPassIn() const {
    if (redraw_) return 0.0;
    std::optional<double> wake = engine_.NextWakeIn();
    // A finger held on a control that explains itself needs a pass when its long press is due.
    if (auto held = pointer_.LongPressIn(); held && (!wake || *held < *wake)) wake = held;
    if (wake == 0.0 && engine_.FramesPaced()) {
        const double since = static_cast<double>(SDL_GetPerformanceCounter() - opened_->lastPresent) / opened_->frequency;
        return std::max(0.0, kPacedFrameSeconds - since);
    }
    if (wake) return std::max(0.0, *wake);
    return wake;
}

WindowPass::Outcome WindowPass::Finish(Outcome outcome) {
    finished_ = true;
    outcome.finished = true;
    return outcome;
}

}  // namespace engine
