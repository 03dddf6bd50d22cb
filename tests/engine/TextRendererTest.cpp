#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/FontLocator.h"
#include "engine/Log.h"
#include "engine/TextRenderer.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// The sizes and weights a screen mixes: a caption, a body text, a bold heading, a large number.
const std::vector<std::pair<float, bool>> kStyles = {{20, false}, {28, false}, {28, true}, {40, true}, {64, false}};

engine::TextStyle Style(float size, bool bold) {
    engine::TextStyle style;
    style.text = "在鳥籠打開之前，時間不斷重來。HP 1234/5678";
    style.fontSize = size;
    style.bold = bold;
    style.wrap = false;
    return style;
}

// What a style measures to: each laid line's width and the height of two lines.
std::pair<std::vector<float>, float> Measure(engine::TextRenderer& renderer, const engine::TextStyle& style) {
    std::vector<float> widths;
    for (const engine::LaidLine& line : renderer.Layout(style, 1.5f)) widths.push_back(line.width);
    return {widths, renderer.Height(style, 2, 1.5f)};
}

// The descriptors this process holds open on the file.
int OpenedTimes(const fs::path& file) {
    const fs::path wanted = fs::canonical(file);
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target == wanted) ++count;
    }
    return count;
}

// Every opening of the face read and kept megabytes of its tables: one opening serves every size.
TEST(TextRenderer, OpensTheFaceOnceForEverySizeAndWeight) {
    const std::optional<engine::FontFace> face = engine::FontLocator::Find();
    ASSERT_TRUE(face) << "the game's font (fonts-noto-cjk) is not installed";
    engine::Log log;
    engine::TextRenderer renderer(log);
    for (const auto& [size, bold] : kStyles) ASSERT_FALSE(renderer.Layout(Style(size, bold), 1.5f).empty());
    EXPECT_EQ(OpenedTimes(face->file), 1);
}

// Switching the one face between sizes and weights measures each as a face opened for it alone.
TEST(TextRenderer, EachSizeAndWeightMeasuresAsWhenItIsTheOnlyOne) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    engine::Log log;
    engine::TextRenderer mixed(log);
    std::vector<std::pair<std::vector<float>, float>> first;
    for (const auto& [size, bold] : kStyles) first.push_back(Measure(mixed, Style(size, bold)));
    for (std::size_t i = kStyles.size(); i-- > 0;) {
        const auto& [size, bold] = kStyles[i];
        SCOPED_TRACE(std::to_string(size) + (bold ? " bold" : ""));
        engine::TextRenderer alone(log);
        const auto expected = Measure(alone, Style(size, bold));
        ASSERT_FALSE(expected.first.empty());
        EXPECT_EQ(first[i], expected);
        EXPECT_EQ(Measure(mixed, Style(size, bold)), expected) << "measured again after the others";
    }
}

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

// A size met again after others is set exactly as it was the first time, and the bold weight is bold:
// the one face's size, weight and metrics follow each text.
TEST_F(TextRendererFaces, ShareOneFaceAndSetASizeAgainAsBefore) {
    TestEngine host;
    engine::TextRenderer text(host.log);
    const Pixels first = Set(text, 24, false);
    if (first.values.empty()) GTEST_SKIP() << "no font for zh-tw on this machine";
    const Pixels large = Set(text, 48, true);
    const Pixels bold = Set(text, 24, true);
    const Pixels again = Set(text, 24, false);
    EXPECT_GT(large.h, first.h);
    EXPECT_NE(bold, first) << "the bold weight is drawn bold";
    EXPECT_EQ(again, first);
}

}  // namespace
