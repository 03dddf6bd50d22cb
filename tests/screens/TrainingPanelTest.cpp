#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/FontLocator.h"
#include "engine/Label.h"
#include "engine/PointerInput.h"
#include "growth/TrainningSystem.h"
#include "records/PlayerSys.h"
#include "screens/PanelChecks.h"
#include "screens/TrainingPanel.h"
#include "support/TestEngine.h"

namespace {

using PanelChecks::Inside;
using PanelChecks::Overlap;

constexpr engine::Rect kArea{20, 132, 680, 1000};

std::string Id(const char* stem, int n) { return std::string(stem) + std::to_string(n); }

// A screen holding nothing but the training panel, over a record kept across screens.
class TrainingPanelScreen : public ::testing::Test {
protected:
    void Open() {
        // The builder runs when the scene is opened, so handles is empty before Open and a test
        // must not touch it earlier.
        t.engine.RegisterScene(2, [this](engine::Scene& scene) {
            handles.emplace(TrainingPanel::Build(scene, scene.Root(), kArea));
        });
        t.engine.OpenScene(2);
        t.Frame();
    }

    engine::Control& Find(const std::string& id) { return t.Find(id); }
    std::string TextOf(const std::string& id) { return Find(id).Text(); }
    // A finger on the middle of the control, as the player taps it; a row's control after dragging the
    // rows until it shows whole in their view.
    void Tap(const std::string& id) {
        engine::Control& rows = Find("train/rows");
        if (rows.Find(id)) {
            const engine::Rect view = rows.ScreenRect(), target = Find(id).ScreenRect();
            const float below = target.y + target.h - (view.y + view.h);
            if (below > 0) {
                const engine::Point from = view.Center();
                pointer.Press(from);
                pointer.Move({from.x, from.y - below});
                pointer.Release({from.x, from.y - below});
            }
            ASSERT_TRUE(Inside(Find(id).ScreenRect(), view)) << id << " cannot be brought into view";
        }
        const engine::Point at = Find(id).ScreenRect().Center();
        pointer.Press(at);
        pointer.Release(at);
    }
    void ExpectPrices(int kind, const std::vector<std::string>& prices) {
        for (int size = 0; size < 3; ++size) EXPECT_EQ(TextOf(Id("train/price-", 3 * kind + size)), prices[size]);
    }

    // Members are built in this order, and record and pointer both need t, so t has to stay first.
    // The engine owns the record; the fixture keeps only a reference.
    TestEngine t;
    PlayerSys& record = t.engine.KeepAlive(std::make_unique<PlayerSys>());
    engine::PointerInput pointer{t.engine};
    std::optional<TrainingPanel::Handles> handles;
};

TEST_F(TrainingPanelScreen, TappingTheFirstBuyButtonRaisesBlueManaAndRedrawsItsPrices) {
    record.Bluemana = 2500;
    Open();
    EXPECT_FALSE(handles->panel.IsShown());
    Tap("train/buy-0");  // hidden: nothing to tap
    EXPECT_EQ(record.L_mana, 0);

    handles->panel.SetVisible(true);
    EXPECT_EQ(TextOf("train/label-0"), "【LV.0 】MANA提煉\n每 <color=yellow>30</color> 秒獲得 0 MANA。");
    Tap("train/buy-0");
    EXPECT_EQ(record.L_mana, 1);
    EXPECT_EQ(record.Bluemana, 2300);
    EXPECT_EQ(TextOf("train/label-0"), "【LV.1 】MANA提煉\n每 <color=yellow>30</color> 秒獲得 100 MANA。");
    ExpectPrices(0, {"200", "2,000", "10,000"});
    EXPECT_TRUE(Find("train/buy-1").Interactable());  // 2000 < 2300

    Tap("train/buy-0");
    EXPECT_EQ(record.L_mana, 2);
    EXPECT_EQ(record.Bluemana, 2100);
    ExpectPrices(0, {"400", "4,000", "20,000"});
    ExpectPrices(1, {"200", "2,000", "10,000"});  // the other kinds keep their level-0 prices
    EXPECT_FALSE(Find("train/buy-1").Interactable());
    EXPECT_FALSE(Find("train/buy-5").Interactable());  // 2000 < 2100 but 10000 is not

    Tap("train/buy-1");  // not usable: nothing happens
    EXPECT_EQ(record.L_mana, 2);
    EXPECT_EQ(record.Bluemana, 2100);

    Tap("train/buy-20");  // luck x 50 is out of reach too; luck x 1 is not
    Tap("train/buy-18");
    EXPECT_EQ(record.L_luk, 1);
    EXPECT_EQ(record.Bluemana, 1900);

    Tap("train/close");
    EXPECT_FALSE(handles->panel.IsShown());
}

// One payout at level 1 lifts 150 to 250, past the price of 200. The button still keeps its old
// state until SetVisible(true) redraws it, so the balance and the buttons may disagree while the
// panel is closed.
TEST_F(TrainingPanelScreen, PayoutsRunWhileThePanelIsHiddenAndShowingItRedrawsForTheNewBalance) {
    record.L_mana = 1;
    record.Bluemana = 150;
    Open();
    handles->panel.SetVisible(true);
    EXPECT_FALSE(Find("train/buy-0").Interactable());
    Tap("train/close");

    t.Run(30);
    EXPECT_EQ(record.Bluemana, 250);
    EXPECT_FALSE(Find("train/buy-0").Interactable());  // a payout does not redraw the buttons
    handles->panel.SetVisible(true);
    EXPECT_TRUE(Find("train/buy-0").Interactable());
}

// --- Layout -------------------------------------------------------------------------------------

class TrainingPanelLayout : public ::testing::TestWithParam<engine::Rect> {};

TEST_P(TrainingPanelLayout, EveryControlLiesInsideItsRowAndNoneOverlap) {
    TestEngine t;
    engine::Scene scene(t.engine, 2);
    engine::Control& card = TrainingPanel::Build(scene, scene.Root(), GetParam()).panel;
    const engine::Rect panel = card.ScreenRect();
    // The rows lie in their list, which scrolls in its view when the panel is too short for it.
    const engine::Rect list = card.Find("train/rows_content")->ScreenRect();
    std::vector<engine::Rect> bands{card.Find("train/title")->ScreenRect(), card.Find("train/hint")->ScreenRect(),
                                    card.Find("train/close")->ScreenRect(), card.Find("train/rows")->ScreenRect()};
    std::vector<engine::Rect> rows;
    for (int kind = 0; kind < TrainningSystem::kKinds; ++kind) {
        SCOPED_TRACE(kind);
        const engine::Rect row = card.Find(Id("train/row-", kind))->ScreenRect();
        EXPECT_TRUE(Inside(row, list));
        std::vector<engine::Rect> parts{card.Find(Id("train/label-", kind))->ScreenRect(),
                                        card.Find(Id("train/next-", kind))->ScreenRect()};
        for (int size = 0; size < 3; ++size) {
            parts.push_back(card.Find(Id("train/buy-", 3 * kind + size))->ScreenRect());
            parts.push_back(card.Find(Id("train/price-", 3 * kind + size))->ScreenRect());
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(Inside(parts[i], row)) << i;
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(parts[i], parts[j])) << i << " " << j;
        }
        for (const engine::Rect& other : rows) EXPECT_FALSE(Overlap(row, other));
        rows.push_back(row);
    }
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_TRUE(Inside(bands[i], panel)) << i;
        for (std::size_t j = i + 1; j < bands.size(); ++j) EXPECT_FALSE(Overlap(bands[i], bands[j])) << i << " " << j;
    }
}

// The size becomes the test's name, such as 680x1000. The casts drop the decimals, because a test
// name may not contain a point, and two areas of equal size would clash.
INSTANTIATE_TEST_SUITE_P(TrainingPanel, TrainingPanelLayout,
                         ::testing::Values(kArea, engine::Rect{0, 0, 720, 1280}, engine::Rect{20, 160, 680, 960}),
                         [](const ::testing::TestParamInfo<engine::Rect>& info) {
                             return std::to_string(static_cast<int>(info.param.w)) + "x" +
                                    std::to_string(static_cast<int>(info.param.h));
                         });

// Level 99999 of every kind (prices up to 999,990,000): every text still fits where it is drawn.
TEST_P(TrainingPanelLayout, TextsOfHighLevelsFitTheirLabels) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    TestEngine t;
    PlayerSys& record = t.engine.KeepAlive(std::make_unique<PlayerSys>());
    record.L_mana = record.L_hp = record.L_mp = record.L_stamina = record.L_speed = record.L_power = record.L_luk =
        99999;
    record.Bluemana = PlayerSys::kCurrencyCap;
    engine::Control* card = nullptr;
    t.engine.RegisterScene(2, [&](engine::Scene& scene) {
        card = &TrainingPanel::Build(scene, scene.Root(), GetParam()).panel;
    });
    t.engine.OpenScene(2);
    t.Frame();
    ASSERT_EQ(card->FindAs<engine::Label>("train/price-20")->Text(), "999,990,000");

    engine::TextRenderer renderer(t.log);
    std::vector<const engine::Label*> labels{card->FindAs<engine::Label>("train/title"),
                                             card->FindAs<engine::Label>("train/hint"),
                                             &card->FindAs<engine::Button>("train/close")->Caption()};
    for (int kind = 0; kind < TrainningSystem::kKinds; ++kind)
        for (const char* part : {"train/label-", "train/next-"}) labels.push_back(card->FindAs<engine::Label>(Id(part, kind)));
    for (int id = 0; id < TrainningSystem::kButtons; ++id) {
        labels.push_back(card->FindAs<engine::Label>(Id("train/price-", id)));
        labels.push_back(&card->FindAs<engine::Button>(Id("train/buy-", id))->Caption());
    }
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        for (const engine::Label* label : labels) PanelChecks::ExpectFits(renderer, *label, scale);
    }
}

}  // namespace
