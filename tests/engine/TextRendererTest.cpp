#include "engine/TextRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/TestEngine.h"

namespace {

// The pixels a text is set into, read back through a software renderer.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint32_t> values;
    bool operator==(const Pixels&) const = default;
};

class TextRendererFaces : public testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }

    Pixels Set(engine::TextRenderer& text, float size, bool bold) {
        engine::TextStyle style;
        style.text = "出發探索 Lv.12";
        style.fontSize = size;
        style.bold = bold;
        style.color = engine::Color::Rgb(0xFFFFFF);
        style.width = 700;
        engine::TextBlock block = text.Render(renderer_, style, 1);
        Pixels out;
        if (!block.texture) return out;
        SDL_QueryTexture(block.texture, nullptr, nullptr, &out.w, &out.h);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dest{0, 0, out.w, out.h};
        SDL_RenderCopy(renderer_, block.texture, nullptr, &dest);
        SDL_RenderFlush(renderer_);
        SDL_DestroyTexture(block.texture);
        for (int y = 0; y < out.h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                                     y * surface_->pitch);
            out.values.insert(out.values.end(), row, row + out.w);
        }
        return out;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Texts of many sizes and both weights share one open face, and a size met again after others is set
// exactly as it was the first time (the face's size, weight and metrics follow each text).
TEST_F(TextRendererFaces, ShareOneFaceAndSetASizeAgainAsBefore) {
    TestEngine host;
    engine::TextRenderer text(host.log);
    const Pixels first = Set(text, 24, false);
    if (first.values.empty()) GTEST_SKIP() << "no font for zh-tw on this machine";
    const Pixels large = Set(text, 48, true);
    const Pixels bold = Set(text, 24, true);
    const Pixels again = Set(text, 24, false);
    EXPECT_EQ(text.OpenFaces(), 1u);
    EXPECT_GT(large.h, first.h);
    EXPECT_NE(bold, first) << "the bold weight is drawn bold";
    EXPECT_EQ(again, first);
}

}  // namespace
