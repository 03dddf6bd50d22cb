#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/PointerInput.h"
#include "screens/TowerPanel.h"
#include "support/TestEngine.h"
#include "time/SkyTower_timesetting.h"
#include "time/TowerFiles.h"
#include "time/goudnTower_timesetting.h"

namespace {

using Tower = TowerPanel::Tower;

struct TowerCase {
    const char* name;
    Tower which;
    const char* title;
    const char* file;
    const char* elementKeeper;
    const char* crystalKeeper;
};

// Lets GoogleTest print the tower's name for a failing case instead of the bytes of the struct.
void PrintTo(const TowerCase& c, std::ostream* os) { *os << c.name; }

const TowerCase kTowers[] = {
    {"Sky", Tower::Sky, "天之塔", SkyTower_timesetting::kFileName, "對手：<color=#FFD479>元素管理者</color>",
     "對手：<color=#FFD479>結晶管理者</color>"},
    {"Ground", Tower::Ground, "地之塔", goudnTower_timesetting::kFileName,
     "對手：<color=#FFD479>初階元素管理者</color>", "對手：<color=#FFD479>初階結晶管理者</color>"},
};

constexpr engine::Rect kArea{10, 8, 700, 484};

// A screen holding nothing but one tower's card, with what its callbacks were asked.
class TowerPanelScreen : public ::testing::TestWithParam<TowerCase> {
protected:
    // Each callback only appends its argument, so the vectors show how often it was called, in
    // what order and with which value.
    void SetUp() override {
        t.engine.RegisterScene(3, [this](engine::Scene& scene) {
            handles.emplace(TowerPanel::Build(
                scene, scene.Root(), kArea, GetParam().which, [this](int set) { entered.push_back(set); },
                [this](bool element) { adverts.push_back(element); }));
        });
        t.engine.OpenScene(3);
        t.Frame();
    }

    engine::Control& Find(const char* id) { return t.Find(id); }
    std::string TextOf(const char* id) { return Find(id).Text(); }
    void Tap(const char* id) { t.Tap(id); }
    void Show() { handles->panel.SetVisible(true); }

    TestEngine t;
    engine::PointerInput pointer{t.engine};
    // The handles are filled while the scene is being built, which is why they start empty. Show
    // may be used only after SetUp has run.
    std::optional<TowerPanel::Handles> handles;
    std::vector<int> entered;
    std::vector<bool> adverts;
};

TEST_P(TowerPanelScreen, StaysHiddenUntilShownAndShowingItLoadsTheTower) {
    EXPECT_FALSE(Find("tower/panel").IsShown());
    // Building the card writes nothing. The tower's file first appears when the panel is shown.
    EXPECT_EQ(t.Entries(), std::vector<std::string>{});

    Show();
    EXPECT_EQ(t.ReadFile(GetParam().file), TowerFiles::Fresh());
    EXPECT_EQ(TextOf("tower/title"), GetParam().title);
    EXPECT_EQ(TextOf("tower/element_count"), "元素混戰(1/1)");
    EXPECT_EQ(TextOf("tower/cube_count"), "結晶掠奪(1/1)");
    EXPECT_EQ(TextOf("tower/element_time"), "一小時恢復1點體力");
    EXPECT_EQ(TextOf("tower/cube_time"), "一小時恢復1點體力");
    EXPECT_FALSE(Find("tower/ad_element").IsShown());
    EXPECT_FALSE(Find("tower/ad_cube").IsShown());
    // Each stage says whom it fights and how long it runs.
    for (const auto& [id, keeper] : {std::pair{"tower/element_info", GetParam().elementKeeper},
                                     std::pair{"tower/cube_info", GetParam().crystalKeeper}}) {
        // Searching backwards from position 0 tests for a prefix: the text must begin with the
        // keeper's line, and the rest is free.
        EXPECT_EQ(TextOf(id).rfind(keeper, 0), 0u) << TextOf(id);
        EXPECT_NE(TextOf(id).find("99 場"), std::string::npos) << TextOf(id);
    }
}

TEST_P(TowerPanelScreen, TappingAStageSpendsItsAttemptAndEntersItsSet) {
    Show();
    Tap("tower/element");
    EXPECT_EQ(entered, std::vector<int>{TowerPanel::kElementSet});
    EXPECT_FALSE(Find("tower/element").Interactable());
    EXPECT_EQ(TextOf("tower/element_count"), "元素混戰(0/1)");
    EXPECT_TRUE(Find("tower/ad_element").IsShown());
    EXPECT_EQ(t.ReadFile(GetParam().file), TowerFiles::Text(0, 1, TowerFiles::kTen, TowerFiles::kTen));
    t.Frame();
    EXPECT_EQ(TextOf("tower/element_time"), "距恢復還有<color=yellow>3,600</color>秒。");

    // The spent stage no longer starts anything; the other one still does, and the offer asks for an advert.
    Tap("tower/element");
    Tap("tower/cube");
    Tap("tower/ad_element");
    EXPECT_EQ(entered, (std::vector<int>{TowerPanel::kElementSet, TowerPanel::kCrystalSet}));
    EXPECT_EQ(adverts, std::vector<bool>{true});
    EXPECT_EQ(TextOf("tower/cube_count"), "結晶掠奪(0/1)");

    Tap("tower/close");
    EXPECT_FALSE(Find("tower/panel").IsShown());
}

TEST_P(TowerPanelScreen, AClosedPanelWaitsAndRefillsWhenShownAgain) {
    Show();
    Tap("tower/cube");
    Tap("tower/close");
    t.clock.Advance(2 * 3600);
    // Two hours have passed, enough to refill the stage, but frames leave the count alone while
    // the panel is hidden.
    t.Run(1);
    EXPECT_EQ(TextOf("tower/cube_count"), "結晶掠奪(0/1)");
    EXPECT_EQ(TextOf("tower/cube_time"), "一小時恢復1點體力");  // the countdown label was never drawn hidden

    Show();
    // Showing the panel does the refill that was waiting. Two hours at one attempt an hour still
    // give 1/1, since the count stops at its maximum.
    EXPECT_TRUE(Find("tower/cube").Interactable());
    EXPECT_EQ(TextOf("tower/cube_count"), "結晶掠奪(1/1)");
    EXPECT_FALSE(Find("tower/ad_cube").IsShown());
    // The crystal stage's time is the moment of the refill: 10:00:00 plus two hours plus the one
    // second from Run(1) gives 12:00:01. The element stage was not used and keeps its old time.
    EXPECT_EQ(t.ReadFile(GetParam().file), TowerFiles::Text(1, 1, TowerFiles::kTen, {2026, 1, 2, 12, 0, 1}));
}

INSTANTIATE_TEST_SUITE_P(TowerPanel, TowerPanelScreen, ::testing::ValuesIn(kTowers),
                         [](const ::testing::TestParamInfo<TowerCase>& info) { return std::string(info.param.name); });

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The comparisons are strict, so rectangles that share only an edge do not overlap and rows may
// touch.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class TowerPanelLayout : public ::testing::TestWithParam<engine::Rect> {};

TEST_P(TowerPanelLayout, EveryControlLiesInsideItsCardAndNoneOverlap) {
    TestEngine t;
    engine::Scene scene(t.engine, 3);
    const engine::Rect area = GetParam();
    // Both callbacks are left empty, which is enough because this test never taps anything.
    engine::Control& card = TowerPanel::Build(scene, scene.Root(), area, Tower::Sky, {}, {}).panel;
    // The advert offers start hidden. They are shown so that the card is measured at its fullest,
    // with both offers in their rows.
    for (const char* id : {"tower/ad_element", "tower/ad_cube"}) card.Find(id)->SetVisible(true);

    // The indexes matter below: 0 is the title, 1 the close button, and the loop adds the element
    // row as 2 and the crystal row as 3.
    std::vector<engine::Rect> top{card.Find("tower/title")->ScreenRect(), card.Find("tower/close")->ScreenRect()};
    for (const char* stage : {"tower/element", "tower/cube"}) {
        const std::string id = stage;
        const engine::Rect row = card.Find(id + "_row")->ScreenRect();
        EXPECT_TRUE(Inside(row, card.ScreenRect())) << id;
        std::vector<engine::Rect> inRow;
        // Cutting six characters removes "tower/", so "tower/cube" leads to "tower/ad_cube".
        for (const std::string& part : {id + "_info", id, id + "_time", "tower/ad_" + id.substr(6)}) {
            inRow.push_back(card.Find(part)->ScreenRect());
            EXPECT_TRUE(Inside(inRow.back(), row)) << part;
        }
        // The count is drawn on the stage's button, so it must lie inside it and is kept out of
        // the overlap check.
        EXPECT_TRUE(Inside(card.Find(id + "_count")->ScreenRect(), card.Find(id)->ScreenRect())) << id;
        for (std::size_t i = 0; i < inRow.size(); ++i)
            for (std::size_t j = i + 1; j < inRow.size(); ++j) EXPECT_FALSE(Overlap(inRow[i], inRow[j])) << id << i << j;
        top.push_back(row);
    }
    // The title band and the two rows, one under the other; the close button sits in the band.
    EXPECT_FALSE(Overlap(top[1], top[2]));
    EXPECT_FALSE(Overlap(top[2], top[3]));
    EXPECT_TRUE(Inside(top[0], card.ScreenRect()));
}

INSTANTIATE_TEST_SUITE_P(TowerPanel, TowerPanelLayout,
                         ::testing::Values(engine::Rect{10, 8, 700, 484}, engine::Rect{40, 300, 640, 440},
                                           engine::Rect{0, 0, 720, 640}),
                         [](const ::testing::TestParamInfo<engine::Rect>& info) {
                             // Fractions are cut off, so the first area is named 700x484. The
                             // names must stay different from each other.
                             return std::to_string(static_cast<int>(info.param.w)) + "x" +
                                    std::to_string(static_cast<int>(info.param.h));
                         });

}  // namespace
