/*
 * Checks the client rectangle that WindowPlacement::Fit picks from a desktop's usable area and the
 * window's borders. A table of desktops runs through one parameterized test, which compares the
 * exact size and then the rules behind it: 9:16 shape, frame inside the area, one side touching,
 * centred. Two plain tests cover the areas where those rules give way, one too small for the
 * minimum size and one with no usable extent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/WindowPlacement.h"

namespace {

using engine::WindowPlacement;
using Area = WindowPlacement::Area;

struct Desktop {
    std::string name;
    Area usable;
    WindowPlacement::Borders borders;
    int width, height;  // the client area expected
};

// GoogleTest finds this overload by argument-dependent lookup and prints the desktop's name in
// failure messages.
void PrintTo(const Desktop& d, std::ostream* os) { *os << d.name; }

class WindowPlacementFits : public ::testing::TestWithParam<Desktop> {};

TEST_P(WindowPlacementFits, TheLargestNineBySixteenWindowInsideTheUsableArea) {
    const Desktop& d = GetParam();
    const Area a = WindowPlacement::Fit(d.usable, d.borders);
    EXPECT_EQ(a.w, d.width);
    EXPECT_EQ(a.h, d.height);
    // A side rounded to the nearest pixel is off by at most half a pixel, and half a pixel of
    // width counts 16 * 0.5 = 8 here. FourK reaches that limit: 2120 high asks for 1192.5 wide,
    // and 1193 gives 19088 - 19080 = 8.
    EXPECT_LE(std::abs(16 * a.w - 9 * a.h), 8) << "9:16 to the nearest pixel";
    const int outerW = a.w + d.borders.left + d.borders.right, outerH = a.h + d.borders.top + d.borders.bottom;
    EXPECT_LE(outerW, d.usable.w);
    EXPECT_LE(outerH, d.usable.h);
    EXPECT_TRUE(outerH == d.usable.h || outerW >= d.usable.w - 1) << "one side touches the usable area";
    // Centred to the pixel, the frame included, and wholly inside.
    EXPECT_LE(std::abs((a.x - d.borders.left - d.usable.x) - (d.usable.x + d.usable.w - (a.x + a.w + d.borders.right))), 1);
    EXPECT_LE(std::abs((a.y - d.borders.top - d.usable.y) - (d.usable.y + d.usable.h - (a.y + a.h + d.borders.bottom))), 1);
    EXPECT_GE(a.w, WindowPlacement::kMinWidth);
    EXPECT_GE(a.h, WindowPlacement::kMinHeight);
}

// The first border value is the top one, as FullHdWithATitleBar shows: 1040 - 37 - 1 leaves 1002
// high, and 1002 * 9 / 16 = 563.6 rounds to 564.
INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowPlacementFits,
    ::testing::Values(Desktop{"FullHdUnderATaskbar", {0, 0, 1920, 1040}, {}, 585, 1040},
                      Desktop{"FullHdWithATitleBar", {0, 0, 1920, 1040}, {37, 1, 1, 1}, 564, 1002},
                      Desktop{"Laptop", {0, 0, 1366, 728}, {}, 410, 728},
                      Desktop{"FourK", {0, 0, 3840, 2120}, {}, 1193, 2120},
                      Desktop{"OldSmallScreen", {0, 0, 800, 600}, {}, 338, 600},
                      Desktop{"PortraitMonitor", {0, 0, 1080, 1900}, {}, 1069, 1900},
                      Desktop{"NarrowAndTallIsWidthBound", {0, 0, 400, 1000}, {}, 400, 711},
                      Desktop{"NarrowWithSideBorders", {0, 0, 500, 1200}, {30, 10, 10, 10}, 480, 853},
                      Desktop{"TinyStaysInside", {0, 0, 300, 400}, {}, 225, 400},
                      Desktop{"SecondMonitorRightOfTheFirst", {1920, 24, 2560, 1416}, {28, 0, 0, 0}, 781, 1388}),
    [](const auto& info) { return info.param.name; });

// The result is the client area, so the top border of 20 moves y from 50 to 70, while x stays at
// 100 because the left border is 0.
TEST(WindowPlacement, ADesktopTooSmallForTheMinimumGetsTheMinimumAtItsCorner) {
    const Area a = WindowPlacement::Fit({100, 50, 150, 200}, {20, 0, 0, 0});
    EXPECT_EQ(a, (Area{100, 70, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight}));
}

TEST(WindowPlacement, AnUnknownDesktopGetsTheDefaultSize) {
    // One side that is zero or negative is enough to make the area unknown, even when the other
    // side is a normal size.
    for (const Area usable : {Area{}, Area{0, 0, 1920, 0}, Area{0, 0, -5, 1080}}) {
        const Area a = WindowPlacement::Fit(usable, {30, 0, 0, 0});
        EXPECT_EQ(a.w, WindowPlacement::kDefaultWidth);
        EXPECT_EQ(a.h, WindowPlacement::kDefaultHeight);
    }
}

}  // namespace
