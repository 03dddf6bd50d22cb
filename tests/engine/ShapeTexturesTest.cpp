#include "engine/ShapeTextures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Control.h"
#include "engine/Log.h"
#include "engine/Painter.h"

using engine::Color;
using engine::Control;
using engine::Rect;

namespace {

constexpr Color kBackdrop = engine::Painter::kBackdrop;
constexpr Color kCard = Color::Rgb(0x1C2740);
constexpr Color kGold = Color::Rgb(0xFFD479);
// Position, then size: the card covers x from 100 to 300 and y from 100 to 220, which the pixel
// positions below rely on.
constexpr Rect kCardRect{100, 100, 200, 120};

// A 720x1280 picture on SDL's software renderer drawn frame after frame by one kept painter, as a
// window's is, so a later frame reuses the textures of the first.
class KeptPainter : public testing::Test {
protected:
    void SetUp() override {
        // RGBA32 puts the bytes in memory as red, green, blue, alpha on any byte order, which is
        // how Pixel reads them.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        painter_ = std::make_unique<engine::Painter>(renderer_, ".", log_);
        card_ = &root_.Make<Control>("card", kCardRect);
        card_->fill = kCard;
        card_->cornerRadius = 16;
    }
    // Teardown goes in reverse order of creation, as the painter uses the renderer and the
    // renderer draws into the surface. The null checks matter because it also runs when an
    // assertion cut SetUp short.
    void TearDown() override {
        painter_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    void Frame() {
        painter_->Clear();
        painter_->Draw(root_);
        // SDL may hold drawing commands in a queue; without the flush the surface could still show
        // the old pixels.
        SDL_RenderFlush(renderer_);
    }
    Color Pixel(int x, int y) const {
        // The pitch is a row's length in bytes and may include padding, so it can't be replaced by
        // width times 4. Positions are not checked and must lie within the picture.
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    engine::Log log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::Painter> painter_;
    Control root_{"root", Rect{0, 0, 720, 1280}};
    Control* card_ = nullptr;
};

TEST_F(KeptPainter, CardIsFilledInsideWithRoundedCorners) {
    Frame();
    EXPECT_EQ(Pixel(200, 160), kCard);
    EXPECT_EQ(Pixel(110, 160), kCard) << "inside the left edge, below the corner";
    // The corner's arc is centred on (116, 116) with radius 16; this pixel is about 20 away from
    // that centre, so outside the card.
    EXPECT_EQ(Pixel(101, 101), kBackdrop) << "the rounded corner leaves the backdrop";
    EXPECT_EQ(Pixel(97, 160), kBackdrop) << "outside the card and its feathered edge";
}

// A change to what defines a card's look, and a place whose colour tells whether the next frame shows it.
struct LookChange {
    // Also becomes the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    std::function<void(Control&)> change;
    int x, y;
    Color expected;
};

class CachedCard : public KeptPainter, public testing::WithParamInterface<LookChange> {};

// The first frame puts the old look in the cache. A change the cache failed to notice would leave
// that look in the second frame.
TEST_P(CachedCard, RedrawsWithItsNewLook) {
    Frame();
    GetParam().change(*card_);
    Frame();
    EXPECT_EQ(Pixel(GetParam().x, GetParam().y), GetParam().expected);
}

// Each pixel lies where the old and new looks differ. For "Wider", x = 450 is outside the old
// card, which ended at 300, and inside the new one, which ends at 500.
INSTANTIATE_TEST_SUITE_P(
    Painter, CachedCard,
    testing::Values(
        LookChange{"ColourChanged", [](Control& c) { c.fill = kGold; }, 200, 160, kGold},
        LookChange{"Wider", [](Control& c) { c.SetFrame({100, 100, 400, 120}); }, 450, 160, kCard},
        LookChange{"Narrower", [](Control& c) { c.SetFrame({100, 100, 100, 120}); }, 250, 160, kBackdrop},
        LookChange{"Moved", [](Control& c) { c.SetFrame({300, 400, 200, 120}); }, 400, 460, kCard},
        LookChange{"LeftItsPlace", [](Control& c) { c.SetFrame({300, 400, 200, 120}); }, 200, 160, kBackdrop},
        LookChange{"SquareCorners", [](Control& c) { c.cornerRadius = 0; }, 100, 100, kCard},
        LookChange{"Faded", [](Control& c) { c.alpha = 0; }, 200, 160, kBackdrop}),
    [](const testing::TestParamInfo<LookChange>& info) { return info.param.name; });

TEST_F(KeptPainter, ShapeCacheStaysWithinItsBudgetAndStillDraws) {
    constexpr std::size_t kBudget = 64 * 1024;   // a few cards of this size
    engine::FrameRecorder frames(renderer_);
    // A cache apart from the painter's, so Size and Bytes count just the fills made here.
    engine::ShapeTextures shapes(renderer_, frames, kBudget);
    painter_->Clear();
    std::size_t mostBytes = 0;
    for (int i = 0; i < 40; ++i) {
        const Color colour = Color::Rgb(0x102030 + static_cast<std::uint32_t>(i));
        // A new colour each time makes a new look, so no fill can reuse an earlier entry. Cards
        // are 60 high but 30 apart, so the next one covers the lower half of the last.
        shapes.Fill({20, 20 + 30.0f * static_cast<float>(i), 100, 60}, 12, colour, 1);
        mostBytes = std::max(mostBytes, shapes.Bytes());
        ASSERT_GE(shapes.Size(), 1u);
    }
    EXPECT_LE(mostBytes, kBudget);
    EXPECT_LT(shapes.Size(), 40u) << "the oldest looks were dropped";
    SDL_RenderFlush(renderer_);
    EXPECT_EQ(Pixel(70, 20 + 30 * 39 + 30), Color::Rgb(0x102030 + 39)) << "the last card is drawn";
    // Card 5 starts at y = 170 and card 6 at 200, so y = 185 still shows card 5. Its texture may
    // go before the flush, yet its pixels must arrive.
    EXPECT_EQ(Pixel(70, 20 + 30 * 5 + 15), Color::Rgb(0x102030 + 5)) << "an evicted card was drawn when it was new";
}

// A large panel's inside is one colour and is filled, never copied, so only its rim is kept: a few rows
// above and below, a few columns beside.
TEST_F(KeptPainter, KeepsOnlyAPanelsRim) {
    engine::FrameRecorder frames(renderer_);
    engine::ShapeTextures shapes(renderer_, frames);
    painter_->Clear();
    shapes.Fill({40, 40, 600, 400}, 16, kCard, 1);
    SDL_RenderFlush(renderer_);
    EXPECT_LT(shapes.Bytes(), std::size_t{604 * 404 * 4 / 4});
}

// Where each part of the rim lands: a panel at a place between pixels, each of its corners cut round
// and each of its sides feathered, the inside plain.
struct RimProbe {
    std::string name;
    int x, y;
    enum class Is { Card, Backdrop, Between } is;
};

class PanelRim : public KeptPainter, public testing::WithParamInterface<RimProbe> {};

TEST_P(PanelRim, ShowsThePartOfThePanelThatLiesThere) {
    engine::FrameRecorder frames(renderer_);
    engine::ShapeTextures shapes(renderer_, frames);
    painter_->Clear();
    shapes.Fill({100.25f, 200.25f, 300, 200}, 20, kGold, 1);   // x 100.25-400.25, y 200.25-400.25
    SDL_RenderFlush(renderer_);
    const Color seen = Pixel(GetParam().x, GetParam().y);
    switch (GetParam().is) {
        case RimProbe::Is::Card: EXPECT_EQ(seen, kGold); break;
        case RimProbe::Is::Backdrop: EXPECT_EQ(seen, kBackdrop); break;
        case RimProbe::Is::Between:
            EXPECT_NE(seen, kGold);
            EXPECT_NE(seen, kBackdrop);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Painter, PanelRim,
    testing::Values(RimProbe{"TopLeftCorner", 102, 202, RimProbe::Is::Backdrop},
                    RimProbe{"TopRightCorner", 398, 202, RimProbe::Is::Backdrop},
                    RimProbe{"BottomLeftCorner", 102, 398, RimProbe::Is::Backdrop},
                    RimProbe{"BottomRightCorner", 398, 398, RimProbe::Is::Backdrop},
                    RimProbe{"InsideTopLeftCurve", 110, 210, RimProbe::Is::Card},
                    RimProbe{"InsideBottomRightCurve", 390, 390, RimProbe::Is::Card},
                    RimProbe{"LeftSideFeather", 99, 300, RimProbe::Is::Between},
                    RimProbe{"RightSideFeather", 400, 300, RimProbe::Is::Between},
                    RimProbe{"TopSideFeather", 250, 199, RimProbe::Is::Between},
                    RimProbe{"BottomSideFeather", 250, 400, RimProbe::Is::Between},
                    RimProbe{"JustInsideTheLeftSide", 102, 300, RimProbe::Is::Card},
                    RimProbe{"JustInsideTheBottom", 250, 398, RimProbe::Is::Card},
                    RimProbe{"Inside", 250, 300, RimProbe::Is::Card},
                    RimProbe{"BesideTheRightSide", 402, 300, RimProbe::Is::Backdrop}),
    [](const testing::TestParamInfo<RimProbe>& info) { return info.param.name; });

TEST_F(KeptPainter, LookTooLargeForTheBudgetIsStillDrawn) {
    engine::FrameRecorder frames(renderer_);
    engine::ShapeTextures shapes(renderer_, frames, 1024);
    painter_->Clear();
    shapes.Fill({20, 20, 300, 200}, 12, kGold, 1);
    SDL_RenderFlush(renderer_);
    EXPECT_EQ(Pixel(170, 120), kGold);
    // Bytes is left unchecked here, since the one entry kept may exceed the budget.
    EXPECT_EQ(shapes.Size(), 1u) << "the newest entry stays even past the budget, and goes with the next";
}

}  // namespace
