#include "engine/SvgCrop.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct CropCase {
    const char* name;
    const char* svg;
    engine::Rect crop;
    std::optional<std::string> expected;
};
void PrintTo(const CropCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kBody = R"(<rect width="4" height="4" stroke-width="1"/></svg>)";

const CropCase kCases[] = {
    {"SizeAndViewBoxInTheSameUnits", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1360" height="1250" viewBox="0 0 1360 1250"><rect width="4" height="4" stroke-width="1"/></svg>)",
     {100, 40, 350, 214},
     std::string(R"(<svg width="350" height="214" viewBox="100 40 350 214" xmlns="http://www.w3.org/2000/svg">)") + kBody},
    // The crop is in the picture's size units; its view box may be scaled and moved against them.
    {"ViewBoxScaledAndMoved", R"(<svg width="100" height="50" viewBox="10 20 200 100"><rect width="4" height="4" stroke-width="1"/></svg>)",
     {10, 5, 20, 10}, std::string(R"(<svg width="20" height="10" viewBox="30 30 40 20">)") + kBody},
    {"ViewBoxWithoutSize", R"(<svg viewBox="0,0,64,32"><rect width="4" height="4" stroke-width="1"/></svg>)",
     {16, 8, 32, 16}, std::string(R"(<svg width="32" height="16" viewBox="16 8 32 16">)") + kBody},
    {"SizeInPixelsWithoutViewBox", "<?xml version=\"1.0\"?>\n<!-- an <svg> in a comment -->\n<svg width=\"8px\" height='8px'><rect width=\"4\" height=\"4\" stroke-width=\"1\"/></svg>",
     {2, 2, 4, 4},
     std::string("<?xml version=\"1.0\"?>\n<!-- an <svg> in a comment -->\n<svg width=\"4\" height=\"4\" viewBox=\"2 2 4 4\">") +
         kBody},
    {"NoSizeAtAll", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", {0, 0, 4, 4}, std::nullopt},
    {"SizeInOtherUnits", R"(<svg width="10cm" height="10cm"><rect/></svg>)", {0, 0, 4, 4}, std::nullopt},
    {"NotAnSvg", "<html><body/></html>", {0, 0, 4, 4}, std::nullopt},
    {"EmptyCrop", R"(<svg width="10" height="10"><rect/></svg>)", {0, 0, 0, 4}, std::nullopt},
};

class SvgCropCase : public testing::TestWithParam<CropCase> {};

TEST_P(SvgCropCase, ShowsOnlyTheCropAtItsOwnSize) {
    const CropCase& c = GetParam();
    EXPECT_EQ(engine::SvgCrop::Apply(c.svg, c.crop), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SvgCropCase, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
