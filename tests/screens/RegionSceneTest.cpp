#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Screenshot.h"
#include "navigation/DragMap.h"
#include "screens/RegionScene.h"
#include "support/BattleScreenHost.h"

namespace {

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    // Shared edges count as inside, so a part may fill its container completely.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// ---- each run is fought on its own ground ----

struct RunCase {
    const char* name;
    // Both numbers are passed unchanged to BattleScreenHost::Open before the first tap.
    int gevent, timeline;
    std::vector<std::string> taps;  // from the opened map to the run
    const char* arena;
    const char* place;  // the scene's name plate
    const char* icon;
};
// GoogleTest finds this overload by its name and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

// Gives the two taps that start a run from a place. Explore(3), for example, taps map/place-3 and
// then map/explore-0.
std::vector<std::string> Explore(int place) {
    return {"map/place-" + std::to_string(place), "map/explore-0"};
}

const RunCase kRuns[] = {
    {"Snow", 1, 3, Explore(0), "art/battle/arena_snow.svg", "雪山", "art/map/place_snow.svg"},
    {"Cave", 1, 3, Explore(1), "art/battle/arena_cave.svg", "冥界洞窟", "art/map/place_cave.svg"},
    {"Forest", 1, 3, Explore(2), "art/battle/arena_forest.svg", "深林", "art/map/place_forest.svg"},
    {"Plain", 1, 3, Explore(3), "art/battle/arena_plain.svg", "平原", "art/map/place_plain.svg"},
    {"Desert", 1, 3, Explore(4), "art/battle/arena_desert.svg", "沙漠", "art/map/place_desert.svg"},
    {"Swamp", 1, 3, Explore(5), "art/battle/arena_swamp.svg", "沼澤", "art/map/place_swamp.svg"},
    {"River", 1, 3, Explore(6), "art/battle/arena_river.svg", "河岸", "art/map/place_river.svg"},
    {"Boss", 1, 15, {"map/boss-1"}, "art/battle/arena_tree.svg", "世界樹", "art/map/place_tree.svg"},
    {"GroundTowerElement", 1, 3, {"map/groundtower", "tower/element"}, "art/battle/arena_tower_element.svg",
     "地之塔", "art/map/tower_ground.svg"},
    {"SkyTowerCrystal", 7, 9, {"map/skytower", "tower/cube"}, "art/battle/arena_tower_crystal.svg", "天之塔",
     "art/map/tower_sky.svg"},
};

class RegionRun : public testing::TestWithParam<RunCase> {};

TEST_P(RegionRun, PutsItsArenaBehindTheEnemyAndItsPlaceAboveTheBattle) {
    const RunCase& c = GetParam();
    BattleScreenHost host;
    host.Open(c.gevent, c.timeline);
    EXPECT_FALSE(host.Shown("battle/scene")) << "the map is up before a run";
    for (const std::string& id : c.taps) {
        host.pointer.TapOn(host.Control(id));
        host.tester.Frame();
    }
    ASSERT_TRUE(host.Shown("battle/panel")) << "the run started";
    EXPECT_EQ(host.As<engine::Image>("battle/arena").Source(), c.arena);

    ASSERT_TRUE(host.Shown("battle/scene"));
    EXPECT_FALSE(host.Shown("map/view"));
    EXPECT_EQ(host.Control("battle/scene_name").Text(), c.place);
    EXPECT_EQ(host.As<engine::Image>("battle/scene_icon").Source(), c.icon);
    const engine::Rect scene = host.Control("battle/scene").ScreenRect();
    for (const char* id : {"battle/scene_icon", "battle/scene_name"})
        EXPECT_TRUE(Inside(host.Control(id).ScreenRect(), scene)) << id;
    // The map under the icon is the map's own ground, magnified: it covers the whole scene.
    const engine::Rect world = host.Control("battle/scene_world").ScreenRect();
    EXPECT_TRUE(Inside(scene, world));
    // Only what the scene shows is made, not the whole world at the scene's zoom.
    const float pixelOfTheWorld = RegionScene::kZoom;
    EXPECT_LE(world.w, scene.w + 2 * pixelOfTheWorld);
    EXPECT_LE(world.h, scene.h + 2 * pixelOfTheWorld);
}

INSTANTIATE_TEST_SUITE_P(EverySet, RegionRun, testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the texts over each arena stay readable ----

// The arena's text lines, in the arena's frame: the foe's name, the stage, both state columns.
const engine::Rect kTextZones[] = {{22, 8, 400, 40}, {400, 8, 258, 40}, {528, 56, 144, 170}, {156, 56, 170, 170}};
// Text zones are measured from this rectangle's corner, so its x and y are added before a pixel is
// read. The zone at 22, 8 starts at 42, 514 on the screen.
constexpr engine::Rect kArenaOnScreen{20, 506, 680, 270};

// This is the relative luminance used for contrast ratios: each sRGB channel is made linear and
// then weighted, green the most. Black gives 0 and white gives 1. It reads three bytes in the
// order red, green, blue and ignores alpha.
double Luminance(const std::uint8_t* p) {
    auto linear = [](std::uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

class ArenaBehindText : public testing::TestWithParam<RunCase> {};

// Light text needs a dark ground: nearly all of each text zone stays dark enough for a contrast of 4.5 with
// white, a few stars and motes aside.
TEST_P(ArenaBehindText, StaysDarkUnderEveryTextLine) {
    // SDL's dummy driver needs no display. The last argument, 0, keeps a driver that the
    // environment has already chosen.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const char* picture = GetParam().arena;
    TestEngine tester;
    engine::Control root("root", {0, 0, 720, 1280});
    auto& arena = root.Make<engine::Image>("arena", kArenaOnScreen, picture);
    // The picture has to fill the whole rectangle, or the zones would be measured over ground that
    // lies elsewhere in the game.
    arena.preserveAspect = false;
    const std::string png = (tester.folder / "arena.png").string();
    ASSERT_TRUE(engine::Screenshot::Save(root, VORN_SOURCE_CONTENT_DIR, png, tester.log));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform, which
    // Luminance and the step of 4 bytes below depend on. The result is a new surface, so the
    // loaded one can be freed at once.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (const engine::Rect& zone : kTextZones) {
        int pixels = 0, bright = 0;
        for (int y = static_cast<int>(zone.y); y < static_cast<int>(zone.y + zone.h); ++y)
            for (int x = static_cast<int>(zone.x); x < static_cast<int>(zone.x + zone.w); ++x) {
                const int sx = x + static_cast<int>(kArenaOnScreen.x), sy = y + static_cast<int>(kArenaOnScreen.y);
                // The pitch is the length of a row in bytes and may include padding, so it cannot
                // be replaced by width * 4. One pixel is read for each logical unit.
                const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + sy * shot->pitch + sx * 4;
                ++pixels;
                bright += Luminance(p) > 0.18 ? 1 : 0;  // (1 + 0.05) / (0.18 + 0.05): a contrast of 4.5 with white
            }
        // Less than one percent may be bright. A zone of 400 by 40 has 16000 pixels, so at most
        // 159 of them may exceed the limit.
        EXPECT_LT(bright, pixels / 100) << picture << " zone at " << zone.x << "," << zone.y;
    }
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(EverySet, ArenaBehindText, testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
