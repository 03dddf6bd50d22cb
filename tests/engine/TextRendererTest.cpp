#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/FontLocator.h"
#include "engine/Log.h"
#include "engine/TextRenderer.h"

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

}  // namespace
