#include "engine/FrameRecorder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/Control.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Painter.h"
#include "engine/ShapeTextures.h"

using engine::Color;
using engine::Control;
using engine::Rect;

namespace {

// One output: a surface, its software renderer with the window's logical 720x1280 when the surface is
// another size, and a painter.
struct Output {
    // Both handles are owned here. The renderer draws into the surface, so the surface has to live
    // longer.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::Painter> painter;

    // A failed surface or renderer leaves the painter null instead of throwing, so callers must
    // check the painter before they draw a frame.
    Output(int w, int h, const std::string& contentDir, engine::Log& log) {
        // RGBA32 fixes the order of the bytes in memory as red, green, blue, alpha on any machine,
        // which the byte reads further down depend on.
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!renderer) return;
        if (w != 720 || h != 1280) SDL_RenderSetLogicalSize(renderer, 720, 1280);
        painter = std::make_unique<engine::Painter>(renderer, contentDir, log);
    }
    // The painter goes first because it was given the renderer, then the renderer, then the
    // surface beneath it. The null checks cover an output that was only half built.
    ~Output() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // SDL may queue draw commands, so without the flush the surface could still hold older pixels
    // when a test reads it.
    void Frame(Control& root) {
        painter->Clear();
        painter->Draw(root);
        SDL_RenderFlush(renderer);
    }
    // Where two outputs of the same size first differ, or "" when every pixel is the same.
    std::string FirstDifference(const Output& other) const {
        for (int y = 0; y < surface->h; ++y) {
            // Rows are stepped by each surface's own pitch, since a row may be padded beyond four
            // bytes per pixel.
            const auto* a = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
            const auto* b = static_cast<const std::uint8_t*>(other.surface->pixels) + y * other.surface->pitch;
            for (int x = 0; x < surface->w; ++x)
                if (std::memcmp(a + 4 * x, b + 4 * x, 4) != 0)
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
        return "";
    }
};

// A screen of cards, a caption and a clipping view, drawn frame after frame by a kept painter and
// compared with a painter that draws it for the first time.
struct Screen {
    // The pointers refer to controls in the tree under the root and own nothing; the changes use
    // them to reach one control each.
    Control root{"root", Rect{0, 0, 720, 1280}};
    Control* first = nullptr;
    Control* middle = nullptr;
    Control* last = nullptr;
    Control* inView = nullptr;

    Screen() {
        first = &Card("first", {0, 0, 720, 1280}, 0, Color::Rgb(0x1C2740));
        // The rows start at y 120, 210 and so on to 570, so the last ends at 640, clear of the
        // middle card at 700.
        for (int i = 0; i < 6; ++i)
            Card("row", {40, 120 + 90.0f * static_cast<float>(i), 640, 70}, 14, Color::Rgb(0x2A3A5C)).border =
                Color::Rgb(0xFFD479);
        middle = &Card("middle", {60, 700, 300, 120}, 20, Color::Rgb(0x5C2A3A, 200));
        root.Make<engine::Label>("caption", Rect{60, 860, 600, 60}, "魔力彈 12", 36);
        auto& view = Card("view", {380, 700, 300, 120}, 0, Color::Rgb(0x102030));
        view.clipChildren = true;
        // The child is 200 high at y 20 in a view 120 high, so 100 of it hangs below the view and
        // has to be cut off.
        inView = &view.Make<Control>("inView", Rect{20, 20, 200, 200});
        inView->fill = Color::Rgb(0x40C080);
        inView->cornerRadius = 30;
        last = &Card("last", {100, 1000, 520, 140}, 24, Color::Rgb(0xC08040, 230));
    }
    Control& Card(const std::string& id, Rect at, float radius, Color fill) {
        auto& card = root.Make<Control>(id, at);
        card.fill = fill;
        card.cornerRadius = radius;
        return card;
    }
};

// The name becomes part of the test's name, so it has to be letters and digits; the function edits
// the screen in place.
struct ScreenChange {
    std::string name;
    std::function<void(Screen&)> apply;
};

struct OutputSize {
    std::string name;
    int w, h;
};

// Members are destroyed in reverse order, so the kept output goes before the screen it drew and
// the log it was given.
class KeptFrames : public testing::TestWithParam<std::tuple<ScreenChange, OutputSize>> {
protected:
    // The output is built here and not in a constructor because a failed ASSERT in SetUp keeps the
    // test body from running with a null painter.
    void SetUp() override {
        const OutputSize& size = std::get<1>(GetParam());
        kept_ = std::make_unique<Output>(size.w, size.h, ".", log_);
        ASSERT_NE(kept_->painter, nullptr) << SDL_GetError();
    }
    // The kept painter's frame against a first frame of the same screen.
    void ExpectSameAsFresh(const std::string& when) {
        // Both outputs draw the same unchanged tree, and the fresh one is built for each call, so
        // it cannot carry anything over from an earlier frame.
        kept_->Frame(screen_.root);
        Output fresh(kept_->surface->w, kept_->surface->h, ".", log_);
        fresh.Frame(screen_.root);
        EXPECT_EQ(kept_->FirstDifference(fresh), "") << when;
    }

    engine::Log log_;
    Screen screen_;
    std::unique_ptr<Output> kept_;
};

TEST_P(KeptFrames, DrawEveryChangeAsAFirstFrameWould) {
    // Three identical frames give the painter something to reuse. Without the check after them, a
    // painter that never reused a call would pass every comparison and prove nothing about reuse.
    for (int i = 0; i < 3; ++i) kept_->Frame(screen_.root);
    ASSERT_GT(kept_->painter->Frames().ReusedCalls(), 0u) << "an unchanged screen comes from the snapshot";
    std::get<0>(GetParam()).apply(screen_);
    ExpectSameAsFresh("the frame of the change");
    ExpectSameAsFresh("the frame after it");
    ExpectSameAsFresh("once the snapshot has caught up");
}

// Seven changes times three sizes make 21 tests. 1080x1920 scales the logical screen by 1.5, while
// 900x1280 keeps scale 1 and leaves a bar of 90 pixels on each side.
INSTANTIATE_TEST_SUITE_P(
    Painter, KeptFrames,
    testing::Combine(
        testing::Values(
            ScreenChange{"EarlyCallChanges", [](Screen& s) { s.first->fill = Color::Rgb(0x402020); }},
            ScreenChange{"MiddleFadesWithoutAMark", [](Screen& s) { s.middle->alpha = 0.4f; }},
            ScreenChange{"LateCallMoves", [](Screen& s) { s.last->offset = {7.5f, -3}; }},
            ScreenChange{"ClippedChildMoves", [](Screen& s) { s.inView->offset = {150, 0}; }},
            ScreenChange{"ListGetsShorter", [](Screen& s) { s.last->SetVisible(false); }},
            ScreenChange{"ListGetsLonger",
                         [](Screen& s) { s.Card("new", {200, 1180, 300, 60}, 12, Color::Rgb(0x8FB8FF)); }},
            ScreenChange{"NothingChanges", [](Screen&) {}}),
        testing::Values(OutputSize{"Logical", 720, 1280}, OutputSize{"ScaledUp", 1080, 1920},
                        OutputSize{"Letterboxed", 900, 1280})),
    [](const testing::TestParamInfo<KeptFrames::ParamType>& info) {
        // Gives names such as LateCallMoves_ScaledUp; they must be unique within the suite.
        return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
    });

// A content folder with one picture whose pixels a test can change under the same name.
class ChangingPicture : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("vorn-frames-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        Paint("pic.svg", "#ff0000");
        Paint("crowd.svg", "#00ff00");
        kept_ = std::make_unique<Output>(720, 1280, dir_.string(), log_);
        ASSERT_NE(kept_->painter, nullptr) << SDL_GetError();
        // The picture covers 100 to 300 both ways, so pixel (200, 200), which the tests read, is
        // its centre.
        picture_ = &root_.Make<engine::Image>("picture", Rect{100, 100, 200, 200}, "pic.svg");
    }
    void TearDown() override {
        // The painter is released before the folder it was given is deleted.
        kept_.reset();
        std::filesystem::remove_all(dir_);
    }
    void Paint(const std::string& file, const std::string& colour) {
        // The stream is a temporary, so the file is truncated, written and closed by the end of
        // the statement and the next frame can read it whole. The rectangle fills the picture, so
        // its inside is one solid colour.
        std::ofstream(dir_ / file) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                           "<rect width='10' height='10' fill='"
                                        << colour << "'/></svg>";
    }
    // Surface and logical coordinates are the same here because the output is exactly 720x1280.
    Color Pixel(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(kept_->surface->pixels) + y * kept_->surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    engine::Log log_;
    std::filesystem::path dir_;
    std::unique_ptr<Output> kept_;
    Control root_{"root", Rect{0, 0, 720, 1280}};
    engine::Image* picture_ = nullptr;
};

TEST_F(ChangingPicture, ReloadedAfterItsTextureWasDroppedShowsItsNewPixels) {
    for (int i = 0; i < 3; ++i) kept_->Frame(root_);
    ASSERT_EQ(Pixel(200, 200), Color::Rgb(0xFF0000));
    // More sizes of a picture than the cache holds, in a frame that does not draw the first picture:
    // its texture, still named by the frames kept, goes while the frame is drawn; the frame's own stay.
    picture_->SetVisible(false);
    auto& crowd = root_.Make<Control>("crowd", Rect{0, 400, 720, 800});
    for (int i = 0; i < 120; ++i)
        crowd.Make<engine::Image>("small", Rect{static_cast<float>(i % 20) * 36, static_cast<float>(i / 20) * 40,
                                                static_cast<float>(10 + i), 30},
                                  "crowd.svg");
    kept_->Frame(root_);
    EXPECT_EQ(Pixel(5, 415), Color::Rgb(0x00FF00)) << "the first of the crowd";
    EXPECT_EQ(Pixel(700, 615), Color::Rgb(0x00FF00)) << "the last of the crowd";
    EXPECT_EQ(Pixel(200, 200), engine::Painter::kBackdrop) << "the hidden picture";
    crowd.SetVisible(false);
    picture_->SetVisible(true);
    Paint("pic.svg", "#0000ff");
    for (int i = 0; i < 3; ++i) {
        kept_->Frame(root_);
        EXPECT_EQ(Pixel(200, 200), Color::Rgb(0x0000FF)) << "frame " << i << " after the reload";
    }
}

TEST_F(ChangingPicture, ARendererResetDrawsTheScreenAnew) {
    for (int i = 0; i < 3; ++i) kept_->Frame(root_);
    ASSERT_GT(kept_->painter->Frames().ReusedCalls(), 0u);
    ASSERT_GT(kept_->painter->Frames().SnapshotBytes(), 0u);
    // The file is rewritten after this call, so the green pixel below also shows that the picture
    // was loaded again and not taken from an old texture.
    kept_->painter->Invalidate();
    EXPECT_EQ(kept_->painter->Frames().SnapshotBytes(), 0u) << "the lost snapshot is dropped";
    Paint("pic.svg", "#00ff00");
    kept_->Frame(root_);
    EXPECT_EQ(kept_->painter->Frames().ReusedCalls(), 0u);
    EXPECT_EQ(Pixel(200, 200), Color::Rgb(0x00FF00));
    // The picture is one solid colour, so mirroring must leave the pixel green; red would mean the
    // copy was made from the old pixels.
    picture_->flipX = true;
    kept_->Frame(root_);
    EXPECT_EQ(Pixel(200, 200), Color::Rgb(0x00FF00)) << "a mirrored copy after the reset";
}

// More looks in one frame than the shape cache keeps: textures held for the frame are dropped while it is
// being drawn, which must draw them first.
TEST(FrameRecorderDrops, AFrameThatOutgrowsTheShapeCacheStillDrawsEveryCard) {
    engine::Log log;
    Output kept(720, 1280, ".", log), direct(720, 1280, ".", log);
    ASSERT_NE(kept.painter, nullptr) << SDL_GetError();
    // The same cards drawn one by one as they come, past a recorder that holds nothing.
    engine::FrameRecorder directFrames(direct.renderer);
    engine::ShapeTextures directShapes(direct.renderer, directFrames);
    // The direct output's painter is used only to clear, so both surfaces start from the same
    // background.
    direct.painter->Clear();
    Control root{"root", Rect{0, 0, 720, 1280}};
    // 24 columns by 25 lines at steps of 30 and 50 end at y 1240, inside the screen. Cards of
    // 28x40 leave gaps, and adding i to the colour gives each card a look of its own.
    for (int i = 0; i < 600; ++i) {
        auto& card = root.Make<Control>("card", Rect{static_cast<float>(i % 24) * 30, static_cast<float>(i / 24) * 50,
                                                     28, 40});
        // See-through, so each card is a copy of its texture, not a plain fill.
        card.fill = Color::Rgb(0x203040 + static_cast<std::uint32_t>(i), 200);
        card.cornerRadius = 6;
        directShapes.Fill(card.Frame(), card.cornerRadius, card.fill, 1);
    }
    // These draws bypass Output::Frame, so they need their own flush before the pixels are
    // compared.
    SDL_RenderFlush(direct.renderer);
    for (int frame = 0; frame < 3; ++frame) {
        kept.Frame(root);
        EXPECT_EQ(kept.FirstDifference(direct), "") << "frame " << frame;
    }
}

}  // namespace
