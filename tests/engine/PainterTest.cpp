#include "engine/Painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollBar.h"
#include "engine/Screenshot.h"
#include "engine/TextRenderer.h"
#include "support/TestEngine.h"

using engine::Color;
using engine::Control;
using engine::Rect;

namespace {

constexpr Color kCard = Color::Rgb(0x1C2740);
constexpr Color kGold = Color::Rgb(0xFFD479);
constexpr Color kTrack = Color::Rgb(0x333333);
constexpr Color kRed = Color::Rgb(0xFF0000);
constexpr Color kBlue = Color::Rgb(0x0000FF);
// Shared by the screen and the tests that count pixels in it, so the two cannot drift apart.
constexpr Rect kLabelRect{40, 560, 640, 120};
constexpr Rect kButtonRect{40, 720, 300, 90};

// Left half red, right half blue, square.
constexpr const char* kHalvesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<rect x="0" y="0" width="5" height="10" fill="#FF0000"/><rect x="5" y="0" width="5" height="10" fill="#0000FF"/></svg>)";

// Works out the colour expected where a translucent fill lies on an opaque one. The 0.5 turns the
// cast's truncation into rounding: 255 over 0 at 0.5 gives 127.5 + 0.5, so 128. t - u is an int
// and may be negative; with alpha from 0 to 1 the result stays within a byte.
Color Over(Color top, float alpha, Color under) {
    auto mix = [&](std::uint8_t t, std::uint8_t u) { return static_cast<std::uint8_t>(u + (t - u) * alpha + 0.5f); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

// Places one control for each drawing rule, apart from the others, so that a probe's colour has
// one cause. Children's rectangles count from their parent's corner.
std::unique_ptr<Control> SampleScreen() {
    auto root = std::make_unique<Control>("root", Rect{0, 0, 720, 1280});
    auto& card = root->Make<Control>("card", Rect{40, 40, 300, 160});
    card.fill = kCard;
    card.cornerRadius = 16;
    // On the screen the coin covers 60 to 100 both ways, since 40 + 20 = 60; the probe at 80,80 is
    // its middle.
    card.Make<Control>("coin", Rect{20, 20, 40, 40}).fill = kGold;

    auto& hidden = root->Make<Control>("hidden", Rect{400, 40, 100, 100});
    hidden.fill = kRed;
    hidden.SetVisible(false);
    // The child is not hidden itself and has its own colour, so blue at 420,60 would mean that the
    // painter skips just the hidden control and not what is inside it.
    hidden.Make<Control>("inside", Rect{0, 0, 50, 50}).fill = kBlue;

    auto& faded = root->Make<Control>("faded", Rect{560, 40, 100, 100});
    faded.fill = Color::Rgb(0xFFFFFF);
    faded.alpha = 0.5f;
    auto& fadedChild = faded.Make<Control>("fadedChild", Rect{0, 0, 50, 50});
    fadedChild.fill = Color::Rgb(0xFFFFFF);
    // The two alphas multiply to 0.25, and the child is painted over its already faded parent, not
    // over the bare backdrop.
    fadedChild.alpha = 0.5f;

    // A quarter of 400 pixels is filled, x 40 to 140: the probe at 120 falls in it and the one at
    // 400 on the track.
    auto& bar = root->Make<engine::Bar>("bar", Rect{40, 260, 400, 24}, 0.25f);
    bar.trackColor = kTrack;
    auto& scroll = root->Make<engine::ScrollBar>("scroll", Rect{40, 320, 400, 24});
    scroll.trackColor = kTrack;
    scroll.SetValue(1);
    // The handle takes a quarter of the track, 100 pixels, and value 1 puts it at the far end: x
    // 340 to 440. The probe at 370 meets it, the one at 200 does not.
    scroll.SetSize(0.25f);

    auto& picture = root->Make<engine::Image>("picture", Rect{40, 400, 200, 100}, "halves.svg");
    // A square picture in a 200 by 100 place is drawn 100 by 100 in the middle, x 90 to 190, which
    // leaves backdrop at 60. Flipped, its blue half is on the left.
    picture.flipX = true;

    root->Make<engine::Label>("title", kLabelRect, "<color=#FFD479>金幣</color> 100", 48);
    root->Make<engine::Button>("go", kButtonRect, "出發");
    // Without a caption no text can cover the probed pixel, which lies as far from this button's
    // corner as the other probe does from the first button's.
    root->Make<engine::Button>("held", Rect{380, 720, 300, 90}, "").pressed = true;

    // A view that shows only the part of its scenery inside itself, nested in a second, narrower one.
    auto& outer = root->Make<Control>("outer", Rect{300, 1000, 100, 100});
    outer.clipChildren = true;
    auto& view = outer.Make<Control>("view", Rect{-260, 0, 300, 100});
    view.clipChildren = true;
    // On the screen outer spans x 300 to 400, view 40 to 340 and the scenery 240 to 640, so red
    // may show from 300 to 340 only. Of the probes, 350 is inside outer but past view, and 250 is
    // inside view but left of outer. The scenery starts at y 950, so 990 tests the cut at the top.
    view.Make<Control>("scenery", Rect{200, -50, 400, 300}).fill = kRed;
    return root;
}

// One screenshot of the sample screen, shared by the tests reading it.
class PainterScreenshot : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The dummy driver needs no display. The final 0 keeps a driver already set in the
        // environment, and the call has to come before SDL's video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        host = new TestEngine;
        host->WriteFile("/halves.svg", kHalvesSvg);
        auto root = SampleScreen();
        const std::string png = (host->folder / "shot.png").string();
        saved = engine::Screenshot::Save(*root, host->folder.string(), png, host->log);
        SDL_Surface* loaded = IMG_Load(png.c_str());
        // The loader picks its own pixel layout. RGBA32 means the bytes r, g, b, a in that order
        // on any machine, which is what Pixel reads.
        if (loaded) shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // Freeing null does nothing in SDL, so a failed load passes through here and is reported
        // by SetUp.
        SDL_FreeSurface(loaded);
    }
    static void TearDownTestSuite() {
        SDL_FreeSurface(shot);
        delete host;
    }
    // The shared hook only records how it went. Asserting here fails each test with the reason and
    // skips its body, which would otherwise read pixels through a null surface.
    void SetUp() override {
        ASSERT_TRUE(saved) << "the screenshot was not written";
        ASSERT_NE(shot, nullptr) << IMG_GetError();
    }

    static Color Pixel(int x, int y) {
        // A row may be padded, so rows are stepped by the pitch, in bytes, and not by width times
        // 4. The position must lie on the picture.
        const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels in a rectangle for which `test` holds.
    template <class F>
    static int Count(Rect r, F test) {
        // The right and bottom edges are left out, so two rectangles side by side never count a
        // pixel twice.
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) n += test(Pixel(x, y)) ? 1 : 0;
        return n;
    }

    static inline TestEngine* host = nullptr;
    static inline SDL_Surface* shot = nullptr;
    static inline bool saved = false;
};

// Alpha is not compared. The default tolerance takes up rounding in the blending; the text tests
// pass wider ones because glyph edges are smoothed.
bool Near(Color a, Color b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct Probe {
    const char* name;
    int x, y;
    Color expected;
};

void PrintTo(const Probe& p, std::ostream* os) { *os << p.name; }

// The fixture already derives from testing::Test, so the parameter comes from the bare interface;
// TestWithParam would bring in a second Test base.
class PainterPixel : public PainterScreenshot, public testing::WithParamInterface<Probe> {};

TEST_P(PainterPixel, HasTheExpectedColour) {
    const Probe& p = GetParam();
    Color got = Pixel(p.x, p.y);
    // The int casts matter: a byte-sized channel would be printed as a character.
    EXPECT_TRUE(Near(got, p.expected)) << "at " << p.x << "," << p.y << " got " << int(got.r) << "," << int(got.g)
                                       << "," << int(got.b);
}

// Serves two probes: as the colour expected of the parent, and as what the child is blended over.
const Color kFadedParent = Over(Color::Rgb(0xFFFFFF), 0.5f, engine::Painter::kBackdrop);

// 41,41 lies inside the card's rectangle but some 20 pixels from the centre of its corner arc at
// 56,56, more than the radius of 16, so the backdrop must show.
INSTANTIATE_TEST_SUITE_P(
    Painter, PainterPixel,
    testing::Values(Probe{"Backdrop", 700, 1260, engine::Painter::kBackdrop},
                    Probe{"PanelFill", 190, 150, kCard},
                    Probe{"RoundedCornerLeftOut", 41, 41, engine::Painter::kBackdrop},
                    Probe{"ChildPlacedInParent", 80, 80, kGold},
                    Probe{"HiddenSubtreeSkipped", 420, 60, engine::Painter::kBackdrop},
                    Probe{"AlphaOfParent", 640, 120, kFadedParent},
                    Probe{"AlphaMultipliesDown", 580, 60, Over(Color::Rgb(0xFFFFFF), 0.25f, kFadedParent)},
                    Probe{"BarFilledPart", 120, 272, Color::Rgb(0x4CD964)},
                    Probe{"BarTrack", 400, 272, kTrack},
                    Probe{"ScrollHandleAtEnd", 370, 332, Color::Rgb(0x8FB8FF)},
                    Probe{"ScrollTrackBeforeHandle", 200, 332, kTrack},
                    Probe{"PictureKeepsAspect", 60, 450, engine::Painter::kBackdrop},
                    Probe{"PictureFlippedLeft", 110, 450, kBlue},
                    Probe{"PictureFlippedRight", 170, 450, kRed},
                    Probe{"ButtonBody", 55, 765, Color::Rgb(0x3A4A6B)},
                    Probe{"ClippedInsideBoth", 320, 1050, kRed},
                    Probe{"ClippedByTheInnerView", 350, 1050, engine::Painter::kBackdrop},
                    Probe{"ClippedAboveTheView", 320, 990, engine::Painter::kBackdrop},
                    Probe{"ClippedLeftOfTheOuterView", 250, 1050, engine::Painter::kBackdrop}),
    [](const testing::TestParamInfo<Probe>& info) { return std::string(info.param.name); });

TEST_F(PainterScreenshot, LabelDrawsItsTextInItsColours) {
    // Anything clearly off the backdrop counts as ink, while gold takes only pixels close to the
    // pure colour. The limits below are low floors, as exact counts depend on the font.
    int ink = Count(kLabelRect, [](Color c) { return !Near(c, engine::Painter::kBackdrop, 8); });
    int gold = Count(kLabelRect, [](Color c) { return Near(c, kGold, 12); });
    EXPECT_GT(ink, 500);
    EXPECT_GT(gold, 100);
    // Left aligned: nothing in the right half of the label.
    Rect right{kLabelRect.x + kLabelRect.w / 2, kLabelRect.y, kLabelRect.w / 2, kLabelRect.h};
    EXPECT_EQ(Count(right, [](Color c) { return !Near(c, engine::Painter::kBackdrop, 8); }), 0);
}

TEST_F(PainterScreenshot, ButtonCaptionIsCentred) {
    const Color body = Color::Rgb(0x3A4A6B);
    auto text = [&](Color c) { return !Near(c, body, 10); };
    // The inset keeps the button's edges out of the count, where pixels unlike the body would pass
    // for caption.
    Rect inner{kButtonRect.x + 20, kButtonRect.y + 10, kButtonRect.w - 40, kButtonRect.h - 20};
    Rect left{inner.x, inner.y, inner.w / 2, inner.h}, right{inner.x + inner.w / 2, inner.y, inner.w / 2, inner.h};
    int l = Count(left, text), r = Count(right, text);
    EXPECT_GT(l, 50);
    EXPECT_GT(r, 50);
    // The two characters have different numbers of strokes, so the halves need not match: 300
    // against 200 passes, as 100 is below 166, but 400 against 100 fails.
    EXPECT_LT(std::abs(l - r), (l + r) / 3);
}

TEST_F(PainterScreenshot, PressedButtonIsDarker) {
    Color normal = Pixel(55, 765), held = Pixel(395, 765);
    // The 30 is spread over three channels, about 10 in each, so rounding alone cannot pass for a
    // darker button.
    EXPECT_LT(held.r + held.g + held.b, normal.r + normal.g + normal.b - 30);
}

// A gradient disc with soft edges, 30 units square: any shift of the raster grid shows in its pixels.
constexpr const char* kDiscSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30" viewBox="0 0 30 30"><defs>)"
    R"(<radialGradient id="g" cx="12" cy="13" r="14" gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#FFD479"/>)"
    R"svg(<stop offset="1" stop-color="#2040C0"/></radialGradient></defs><circle cx="14.3" cy="12.7" r="10.6" fill="url(#g)"/></svg>)svg";

// A cropped picture is the part of the whole one it names, pixel for pixel, at the same zoom: the left
// half shows the whole disc at twice its size through a view, the right half only that part of it.
TEST(PainterCrop, DrawsThePartOfTheWholePictureItNames) {
    TestEngine host;
    host.WriteFile("/disc.svg", kDiscSvg);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::Painter painter(renderer, host.folder.string(), host.log);
        Control root("root", Rect{0, 0, 64, 32});
        auto& view = root.Make<Control>("view", Rect{0, 0, 32, 32});
        view.clipChildren = true;
        view.Make<engine::Image>("whole", Rect{-10, -6, 60, 60}, "disc.svg").preserveAspect = false;
        auto& part = root.Make<engine::Image>("part", Rect{32, 0, 32, 32}, "disc.svg");
        part.preserveAspect = false;
        part.crop = {5, 3, 16, 16};
        painter.Clear();
        painter.Draw(root);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    int differing = 0, inked = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            differing += Near(pixel(x, y), pixel(x + 32, y), 1) ? 0 : 1;
            inked += Near(pixel(x, y), engine::Painter::kBackdrop) ? 0 : 1;
        }
    SDL_FreeSurface(surface);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 32 * 32 / 2) << "the disc fills most of the view";
    EXPECT_TRUE(host.lines.empty()) << host.lines.front();
}

// When a screen opens, the pictures of the one it replaced are dropped and its own are kept: with their
// files gone, the old screen's picture must be read again (and is missing), the new one's is not.
TEST(PainterScreens, DropsAClosedScreensPicturesAndKeepsTheOpenOnes) {
    TestEngine host;
    host.WriteFile("/old.svg", kHalvesSvg);
    host.WriteFile("/new.svg", kHalvesSvg);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::Painter painter(renderer, host.folder.string(), host.log);
        Control closed("closed", Rect{0, 0, 64, 64}), opened("opened", Rect{0, 0, 64, 64}), overlay("overlay", Rect{});
        closed.Make<engine::Image>("old", Rect{0, 0, 32, 32}, "old.svg");
        opened.Make<engine::Image>("new", Rect{0, 0, 32, 32}, "new.svg");
        painter.Clear();
        painter.Draw(closed);
        painter.Prepare(opened);
        painter.ScreenOpened(opened, overlay);
        std::filesystem::remove(host.folder / "old.svg");
        std::filesystem::remove(host.folder / "new.svg");
        painter.Clear();
        painter.Draw(opened);
        EXPECT_TRUE(host.lines.empty()) << host.lines.front();
        painter.Clear();
        painter.Draw(closed);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0], "picture not found: old.svg");
}

// A screen being replaced under a panel that hides all of it gives up its pictures before the next screen's
// are made; a panel that lets any of it show does not. Seen through the file: with it gone, a picture still
// kept draws, a dropped one is read again and missing.
struct CoveringPanel {
    std::string name;
    std::function<void(Control&)> change;
    bool hidesTheScreen;
};

class PainterCovered : public testing::TestWithParam<CoveringPanel> {};

TEST_P(PainterCovered, DropsWhatThePanelHidesWhenTheNextScreenIsPrepared) {
    TestEngine host;
    host.WriteFile("/old.svg", kHalvesSvg);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::Painter painter(renderer, host.folder.string(), host.log);
        Control leaving("leaving", Rect{0, 0, 64, 64}), next("next", Rect{0, 0, 64, 64});
        leaving.Make<engine::Image>("old", Rect{0, 0, 32, 32}, "old.svg");
        auto& panel = leaving.Make<Control>("panel", Rect{0, 0, 64, 64});
        panel.fill = kCard;
        panel.SetVisible(false);
        auto frame = [&] {
            painter.Clear();
            painter.Draw(leaving);
        };
        frame();
        panel.SetVisible(true);
        GetParam().change(panel);
        frame();
        painter.Prepare(next);
        std::filesystem::remove(host.folder / "old.svg");
        panel.SetVisible(false);
        frame();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    if (!GetParam().hidesTheScreen) {
        EXPECT_TRUE(host.lines.empty()) << host.lines.front();
        return;
    }
    ASSERT_EQ(host.lines.size(), 1u);
    EXPECT_EQ(host.lines[0], "picture not found: old.svg");
}

INSTANTIATE_TEST_SUITE_P(
    Painter, PainterCovered,
    testing::Values(CoveringPanel{"Opaque", [](Control&) {}, true},
                    CoveringPanel{"SeeThrough", [](Control& c) { c.fill.a = 200; }, false},
                    CoveringPanel{"Faded", [](Control& c) { c.alpha = 0.5f; }, false},
                    CoveringPanel{"Rounded", [](Control& c) { c.cornerRadius = 8; }, false},
                    CoveringPanel{"Narrower", [](Control& c) { c.SetFrame({0, 0, 60, 64}); }, false}),
    [](const testing::TestParamInfo<CoveringPanel>& info) { return info.param.name; });

// A large picture a frame did not draw is given up when the folder of drawn pictures keeps its pixels, as
// drawing it again is only a copy from there; a small one, one not kept, or one still drawn stays. Seen
// through the file: changed to all blue after the frame, a kept texture still draws the old red corner,
// a dropped one draws the file anew.
constexpr const char* kBlueSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                 R"(<rect width="10" height="10" fill="#0000FF"/></svg>)";

// A pixel near the top left corner of an RGBA32 surface.
Color Corner(const SDL_Surface& surface) {
    const auto* p = static_cast<const std::uint8_t*>(surface.pixels) + 2 * surface.pitch + 2 * 4;
    return {p[0], p[1], p[2], p[3]};
}

struct HiddenPicture {
    std::string name;
    int side;        // the picture's size in pixels; 512 is 1 MiB of them
    bool keptOnDisk;
    bool hidden;     // a frame that does not draw it comes between
    bool dropped;
};

class PainterHiddenPicture : public testing::TestWithParam<HiddenPicture> {};

TEST_P(PainterHiddenPicture, IsDroppedOnlyWhenLargeAndKeptOnDisk) {
    const HiddenPicture& c = GetParam();
    TestEngine host;
    host.WriteFile("/map.svg", kHalvesSvg);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::Painter painter(renderer, host.folder.string(), host.log,
                                c.keptOnDisk ? (host.folder / "kept").string() : std::string());
        Control root("root", Rect{0, 0, 16, 16});
        auto& map = root.Make<engine::Image>("map", Rect{0, 0, static_cast<float>(c.side), static_cast<float>(c.side)},
                                             "map.svg");
        map.preserveAspect = false;
        auto frame = [&] {
            painter.Clear();
            painter.Draw(root);
            SDL_RenderFlush(renderer);
        };
        frame();
        map.SetVisible(!c.hidden);
        frame();
        host.WriteFile("/map.svg", kBlueSvg);
        map.SetVisible(true);
        frame();
    }
    SDL_DestroyRenderer(renderer);
    const Color corner = Corner(*surface);
    SDL_FreeSurface(surface);
    EXPECT_TRUE(Near(corner, c.dropped ? kBlue : kRed, 1))
        << int{corner.r} << "," << int{corner.g} << "," << int{corner.b};
    EXPECT_TRUE(host.lines.empty()) << host.lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    Painter, PainterHiddenPicture,
    testing::Values(HiddenPicture{"LargeKeptHidden", 512, true, true, true},
                    HiddenPicture{"LargeKeptDrawn", 512, true, false, false},
                    HiddenPicture{"LargeNotKept", 512, false, true, false},
                    HiddenPicture{"SmallKept", 64, true, true, false}),
    [](const testing::TestParamInfo<HiddenPicture>& info) { return info.param.name; });

// A large picture only a later layer (the overlay) draws is not taken for hidden when the screen's layer
// ends without it: it stays for the overlay to draw, not made again from its file every frame.
TEST(PainterOverlayPicture, StaysWhenTheScreensLayerEndsWithoutIt) {
    TestEngine host;
    host.WriteFile("/map.svg", kHalvesSvg);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::Painter painter(renderer, host.folder.string(), host.log, (host.folder / "kept").string());
        Control screen("screen", Rect{0, 0, 16, 16}), overlay("overlay", Rect{0, 0, 16, 16});
        overlay.Make<engine::Image>("map", Rect{0, 0, 512, 512}, "map.svg").preserveAspect = false;
        auto frame = [&] {
            painter.Clear();
            painter.Draw(screen);
            painter.Draw(overlay);
            SDL_RenderFlush(renderer);
        };
        frame();
        frame();
        host.WriteFile("/map.svg", kBlueSvg);
        frame();
    }
    SDL_DestroyRenderer(renderer);
    const Color corner = Corner(*surface);
    SDL_FreeSurface(surface);
    EXPECT_TRUE(Near(corner, kRed, 1)) << int{corner.r} << "," << int{corner.g} << "," << int{corner.b};
    EXPECT_TRUE(host.lines.empty()) << host.lines.front();
}

// A painter given the engine's text renderer sets its texts with it: the font is opened once, not once
// for measuring and again for drawing.
TEST(PainterText, SetsItsTextsWithTheRendererItIsGiven) {
    TestEngine host;
    engine::TextRenderer shared(host.log);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 80, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::Painter painter(renderer, host.folder.string(), host.log, {}, &shared);
        Control root("root", Rect{0, 0, 200, 80});
        root.Make<engine::Label>("title", Rect{0, 0, 200, 80}, "出發", 40);
        painter.Clear();
        painter.Draw(root);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    if (host.lines.empty() || host.lines[0].find("no font") != std::string::npos) GTEST_SKIP() << "no font";
    EXPECT_EQ(shared.OpenFaces(), 1u);
    EXPECT_EQ(host.lines.size(), 1u) << "one face opened: " << host.lines[0];
}

// A picture the painter cannot draw: what the content folder holds under its name (nothing when empty).
struct BadPicture {
    const char* name;
    const char* file;
    const char* bytes;
    const char* why;
    // Puts something other than bytes at the name (a FIFO), when set.
    void (*place)(const std::string& path) = nullptr;
};

void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.name; }

class PainterBadPicture : public testing::TestWithParam<BadPicture> {};

// A start no longer draws every picture to check it, so a bad one is met first here: it must name its
// file in the log once, leave a tile where it should be, and never stop the drawing.
TEST_P(PainterBadPicture, LogsItsFileOnceAndLeavesAVisibleTile) {
    const BadPicture& bad = GetParam();
    TestEngine host;
    if (*bad.bytes) host.WriteFile(std::string("/") + bad.file, bad.bytes);
    if (bad.place) bad.place((host.folder / bad.file).string());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        engine::Painter painter(renderer, host.folder.string(), host.log);
        Control root("root", Rect{0, 0, 64, 64});
        root.Make<engine::Image>("a", Rect{0, 0, 32, 32}, bad.file);
        root.Make<engine::Image>("b", Rect{32, 0, 32, 32}, bad.file);
        painter.Clear();
        painter.Draw(root);
        painter.Draw(root);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    std::vector<std::string> mentions;
    for (const std::string& line : host.lines)
        if (line.find(bad.file) != std::string::npos) mentions.push_back(line);
    ASSERT_EQ(mentions.size(), 1u);
    EXPECT_NE(mentions[0].find(bad.why), std::string::npos) << mentions[0];
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(Near(pixel(16, 16), engine::Painter::kMissingPicture)) << bad.name;
    EXPECT_TRUE(Near(pixel(48, 16), engine::Painter::kMissingPicture)) << bad.name;
    EXPECT_TRUE(Near(pixel(16, 48), engine::Painter::kBackdrop)) << "the tile stays inside its picture's place";
    SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PainterBadPicture,
    testing::Values(BadPicture{"Missing", "missing.png", "", "not found"},
                    BadPicture{"NotAPicture", "words.png", "not a picture at all", "unreadable"},
                    BadPicture{"NoInk", "blank.svg",
                               R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)",
                               "draws nothing"},
                    // Swapped in after the content check: never opened, so the frame never stalls on it.
                    BadPicture{"AFifo", "pipe.png", "", "unreadable",
                               [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }}),
    [](const testing::TestParamInfo<BadPicture>& info) { return std::string(info.param.name); });

}  // namespace
