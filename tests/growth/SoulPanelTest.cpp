#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Image.h"
#include "growth/Soul_adapter.h"
#include "growth/SoulScreen.h"

namespace {

// ---- The panel as the player uses it: taps on its controls.

TEST(SoulPanelFlow, UnlockingTheFirstSlotWithEnoughManaOpensItTakesTheManaAndSavesIt) {
    SoulScreen s;
    // Exactly the price of the first slot: the balance falls to 0, so a check that wanted more
    // than the price would fail here.
    s.player.Bluemana = 10000;
    EXPECT_FALSE(s.Find("soul/panel").IsShown()) << "hidden until the home screen shows it";
    s.Show();

    s.Tap("soul/unlock-0");

    // An opened slot without a soul is stored as kind 1 with 0 percent, while kind 0 means still
    // locked.
    EXPECT_EQ(s.t.ReadFile(Soul_system::kFileName),
              R"({"Soul1":1,"Soul1_":0,"Soul2":0,"Soul2_":0,"Soul3":0,"Soul3_":0})");
    EXPECT_EQ(s.player.Bluemana, 0);
    EXPECT_EQ(s.Saved(PlayerSys::kFileName, "Bluemana"), 0);
    EXPECT_EQ(s.TextOf("home/bluemana"), "0");
    EXPECT_EQ(s.TextOf("soul/slot-0"), " - ");
    EXPECT_FALSE(s.Find("soul/lock-0").IsShown());
    EXPECT_FALSE(s.Find("soul/unlock-0").IsShown());
    for (const char* die : {"soul/blue-0", "soul/red-0"}) {
        EXPECT_TRUE(s.Find(die).IsShown()) << die;
        EXPECT_FALSE(s.Find(die).Interactable()) << die << ": nothing left to pay with";
    }
    // The next slot is offered at once, but with a balance of 0 its button stays disabled.
    EXPECT_TRUE(s.Find("soul/unlock-1").IsShown());
    EXPECT_FALSE(s.Find("soul/unlock-1").Interactable());
}

TEST(SoulPanelFlow, ShowingThePanelAgainOffersWhatTheBalanceNowBuys) {
    SoulScreen s;
    s.Hold(2, 1, 0);
    s.Show();
    EXPECT_FALSE(s.Find("soul/red-2").Interactable());
    s.Tap("soul/close");
    EXPECT_FALSE(s.Find("soul/panel").IsShown());

    s.player.Redmana = 50000;  // earned elsewhere while the panel was closed
    s.Show();
    ASSERT_TRUE(s.Find("soul/red-2").Interactable());
    // The draws end in kind 2, shown as 生命, with 121 percent, the lowest value of the mythic
    // range, so label and frame are checked at the edge of the tier.
    for (int draw : {90, 2, 121}) s.t.random.PushInt(draw);
    s.Tap("soul/red-2");

    EXPECT_EQ(s.TextOf("soul/slot-2"), "生命 +<color=#FFC93C>121</color>%");
    // The cast to a reference throws std::bad_cast if the control is no Image, which fails the
    // test.
    EXPECT_EQ(dynamic_cast<engine::Image&>(s.Find("soul/frame-2")).Source(), "art/souls/frame_mythic.svg");
    EXPECT_EQ(s.Saved(Soul_system::kFileName, "Soul3_"), 121);
    EXPECT_EQ(s.Saved(PlayerSys::kFileName, "Redmana"), 0);
    EXPECT_EQ(s.TextOf("home/redmana"), "0");
    EXPECT_FALSE(s.Find("soul/red-2").Interactable());
}

// ---- What the panel tells the player a die costs and buys.

struct ShownText {
    const char* name;
    const char* id;
    const char* text;
};

void PrintTo(const ShownText& c, std::ostream* os) { *os << c.name; }

const ShownText kShownTexts[] = {
    {"BlueDiePrice", "soul/blue-1", "瑪娜骰\n<color=#8FE8FF>15,000 瑪娜</color>"},
    {"RedDiePrice", "soul/red-1", "紅晶骰\n<color=#FFB8C0>50,000 紅晶</color>"},
    {"BlueCommon", "soul/blue-odds-0", "<color=#A8B0BF>一般</color> 59%\n+1～10%"},
    {"BlueGood", "soul/blue-odds-1", "<color=#6EE07F>良好</color> 30%\n+11～20%"},
    {"BlueRare", "soul/blue-odds-2", "<color=#5CB2FF>稀有</color> 11%\n+21～40%"},
    {"RedRare", "soul/red-odds-0", "<color=#5CB2FF>稀有</color> 44.6%\n+21～40%"},
    {"RedLegendary", "soul/red-odds-1", "<color=#C58CFF>傳奇</color> 44.6%\n+41～120%"},
    {"RedMythic", "soul/red-odds-2", "<color=#FFC93C>神話</color> 10.9%\n+121～250%"},
};

class SoulPanelText : public testing::TestWithParam<ShownText> {};

TEST_P(SoulPanelText, SaysWhatARollCostsAndBuys) {
    SoulScreen s;
    s.Hold(1, 1, 0);
    s.Show();
    EXPECT_EQ(s.TextOf(GetParam().id), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(SoulPanel, SoulPanelText, testing::ValuesIn(kShownTexts),
                         [](const testing::TestParamInfo<ShownText>& info) { return std::string(info.param.name); });

// ---- Layout: every part inside its slot and clear of the frame's corner ornaments.

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    // Edges may coincide, so a rectangle lies inside itself; the frame check relies on this.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Strict comparisons let neighbours share an edge: parts spanning 0 to 10 and 10 to 20 do not
    // overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void ExpectApart(const std::vector<engine::Rect>& rects, const std::string& where) {
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << where << ": parts " << i << " and " << j;
}

// The frames' corner ornaments reach 40 of their 640 x 220 units in from each corner.
std::vector<engine::Rect> Corners(const engine::Rect& row) {
    // Scales the ornaments with the row: a row of 320 x 110 gets corners of 20 x 20.
    const float w = row.w * 40 / 640, h = row.h * 40 / 220;
    return {{row.x, row.y, w, h}, {row.x + row.w - w, row.y, w, h}, {row.x, row.y + row.h - h, w, h},
            {row.x + row.w - w, row.y + row.h - h, w, h}};
}

class SoulPanelLayout : public testing::TestWithParam<engine::Rect> {};

TEST_P(SoulPanelLayout, EveryPartLiesInItsSlotAndNoneOverlap) {
    SoulScreen s(GetParam());
    s.Show();
    const engine::Rect card = s.Find("soul/panel").ScreenRect();
    auto rect = [&](const std::string& id) {
        s.Find(id).SetVisible(true);  // both the offer and the dice, whichever the state hides
        return s.Find(id).ScreenRect();
    };
    // Note and odds go in first because the odds are read back as bands[1] further down; the three
    // rows are appended after them.
    std::vector<engine::Rect> bands{rect("soul/note"), rect("soul/odds")};
    EXPECT_FALSE(Overlap(rect("soul/close"), bands[0]));
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        const engine::Rect row = rect("soul/row-" + n);
        const engine::Rect frame = rect("soul/frame-" + n);
        // Each lying inside the other means that the two rectangles are equal.
        EXPECT_TRUE(Inside(frame, row) && Inside(row, frame)) << "the frame fills slot " << i;
        const engine::Rect name = rect("soul/name-" + n), lock = rect("soul/lock-" + n), text = rect("soul/slot-" + n);
        const engine::Rect blue = rect("soul/blue-" + n), red = rect("soul/red-" + n);
        const engine::Rect unlock = rect("soul/unlock-" + n);
        for (const engine::Rect& part : {name, lock, text, blue, red, unlock}) {
            EXPECT_TRUE(Inside(part, row)) << "slot " << i;
            for (const engine::Rect& corner : Corners(row)) EXPECT_FALSE(Overlap(part, corner)) << "slot " << i;
        }
        // The dice and the unlock offer are not compared with each other, since a slot shows one
        // or the other and they may share the same space.
        ExpectApart({name, lock, text, blue, red}, "dice of slot " + n);
        ExpectApart({name, lock, text, unlock}, "offer of slot " + n);
        bands.push_back(row);
    }
    for (const engine::Rect& band : bands) EXPECT_TRUE(Inside(band, card));
    ExpectApart(bands, "panel");

    const engine::Rect odds = bands[1];
    std::vector<engine::Rect> cells;
    // Each die has one cell under its bare id and three numbered ones, so eight cells are
    // compared.
    for (const char* die : {"soul/blue-odds", "soul/red-odds"})
        for (const std::string& id : {std::string(die), std::string(die) + "-0", std::string(die) + "-1",
                                      std::string(die) + "-2"}) {
            cells.push_back(rect(id));
            EXPECT_TRUE(Inside(cells.back(), odds)) << id;
        }
    ExpectApart(cells, "odds");
}

INSTANTIATE_TEST_SUITE_P(SoulPanel, SoulPanelLayout,
                         testing::Values(engine::Rect{30, 140, 660, 940}, SoulScreen::kArea,
                                         engine::Rect{0, 100, 720, 1150}),
                         [](const testing::TestParamInfo<engine::Rect>& info) {
                             // Casting to int drops the decimals, as a point is not allowed in a
                             // test name; the sizes must therefore differ in whole units to keep
                             // the names unique.
                             return std::to_string(static_cast<int>(info.param.w)) + "x" +
                                    std::to_string(static_cast<int>(info.param.h));
                         });

}  // namespace
