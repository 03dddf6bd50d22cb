#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/FontLocator.h"
#include "engine/Label.h"
#include "engine/PointerInput.h"
#include "growth/TimerStat.h"
#include "records/PlayerSys.h"
#include "screens/CommonParts.h"
#include "screens/OfflinePanel.h"
#include "screens/PanelChecks.h"
#include "screens/TrainingPanel.h"
#include "services/admanager.h"
#include "content/GameSettings.h"
#include "support/SaveFixtures.h"
#include "support/ScriptedAdService.h"
#include "support/TestEngine.h"

namespace {

using PanelChecks::Inside;
using PanelChecks::Overlap;

constexpr engine::Rect kCard{50, 300, 620, 640};
constexpr const char* kTimeFile = TimerStat::kFileName;
// Three hours before the test clock's 2026-01-02 10:00:00.
const std::string kThreeHoursAgo = SaveFixtures::Text("timer/three-hours-before.json");

// The home screen's training parts with the notice panel above them, over a record kept across
// screens: hit points level 5 and blue mana level 3 on 1000 mana and 100 hit points.
class OfflinePanelScreen : public ::testing::Test {
protected:
    // The levels decide the reward and the amounts are what it is added to. They are set before
    // Open, because the panel works out its text when the scene opens.
    OfflinePanelScreen() {
        record.L_hp = 5;
        record.L_mana = 3;
        record.Bluemana = 1000;
        record.Hp = 100;
    }

    // The time file and the state of the advert must be prepared before this call, since the
    // opened scene and its first frame already show or hide the panel.
    void Open() {
        t.engine.RegisterScene(2, [this](engine::Scene& scene) {
            // The order of building is the order of stacking: the training panel lies lowest, the
            // offline panel covers it, and the notice overlay comes last.
            TrainingPanel::Build(scene, scene.Root(), {20, 132, 680, 1000});
            handles.emplace(OfflinePanel::Build(scene, scene.Root(), kCard));
            CommonParts::AddNotice(scene);
        });
        t.engine.OpenScene(2);
        t.Frame();
    }

    engine::Control& Find(const std::string& id) { return t.Find(id); }
    void Tap(const std::string& id) { t.Tap(id); }
    bool Shown(const std::string& id) { return Find(id).IsShown(); }

    // The engine is declared first because the members below are initialised from it, in the order
    // they are written here. The record and the advert service are references to objects handed
    // over to KeepAlive.
    TestEngine t;
    PlayerSys& record = t.engine.KeepAlive(std::make_unique<PlayerSys>());
    ScriptedAdService& ads = t.engine.KeepAlive(std::make_unique<ScriptedAdService>());
    admanager& adverts = admanager::Summon(t.engine, GameSettings{});
    engine::PointerInput pointer{t.engine};
    // It is optional because the handles exist only once Open has built the panel.
    std::optional<OfflinePanel::Handles> handles;
};

TEST_F(OfflinePanelScreen, OpensOverTheHomeScreenWithTheRewardAndTheClaimPaysThirtyPercent) {
    t.WriteFile(kTimeFile, kThreeHoursAgo);
    Open();
    ASSERT_TRUE(Shown("offline/panel"));
    const std::string text = Find("offline/text").Text();
    EXPECT_EQ(text.rfind("修煉收益(最長時間2小時)\n生命(LV5) : +720(<color=#FFFF37>2,400</color>)\n", 0), 0u) << text;
    // The training panel lies under the shade: a tap on its buy button reaches the shade instead.
    Find("train/panel").SetVisible(true);
    Tap("train/buy-0");
    EXPECT_EQ(record.L_mana, 3);
    EXPECT_EQ(record.Bluemana, 1000);
    t.clock.Advance(20);

    Tap("offline/claim");
    EXPECT_FALSE(Shown("offline/panel"));
    EXPECT_EQ(record.Hp, 820);
    EXPECT_EQ(record.Bluemana, 1000 + 21600);
    EXPECT_EQ(t.ReadFile(kTimeFile), "{\"year\":2026,\"month\":1,\"day\":2,\"hour\":10,\"min\":0,\"sec\":20}");
}

TEST_F(OfflinePanelScreen, WithNoAdvertReadyTheFullRewardSaysSoAndChangesNothing) {
    t.WriteFile(kTimeFile, kThreeHoursAgo);
    Open();
    // The record's file is read after opening, so the comparisons below cover only what the two
    // buttons do.
    const std::string saved = t.ReadFile(PlayerSys::kFileName);
    Tap("offline/double");
    t.Frame();
    EXPECT_TRUE(Shown("ad/notready"));
    EXPECT_EQ(Find("ad/notready_text").Text(), "廣告尚未準備好，請稍後再試。");
    EXPECT_EQ(ads.shows, 0);
    EXPECT_TRUE(Shown("offline/panel"));
    EXPECT_EQ(record.Hp, 100);
    EXPECT_EQ(t.ReadFile(PlayerSys::kFileName), saved);
    // The old time is still in the file, so asking in vain for an advert does not use up the
    // waiting reward.
    EXPECT_EQ(t.ReadFile(kTimeFile), kThreeHoursAgo);

    Tap("ad/notready_ok");
    EXPECT_FALSE(Shown("ad/notready"));
    t.clock.Advance(5);
    Tap("offline/drop");
    EXPECT_FALSE(Shown("offline/panel"));
    EXPECT_EQ(record.Hp, 100);
    EXPECT_EQ(t.ReadFile(PlayerSys::kFileName), saved);
    // Dropping pays nothing but still writes the current time, so the hours away are used up.
    EXPECT_EQ(t.ReadFile(kTimeFile), "{\"year\":2026,\"month\":1,\"day\":2,\"hour\":10,\"min\":0,\"sec\":5}");
}

TEST_F(OfflinePanelScreen, AWatchedAdvertPaysTheRewardInFullAndClosesThePanel) {
    t.WriteFile(kTimeFile, kThreeHoursAgo);
    // The advert finishes loading before the scene opens. The test above leaves this call out,
    // which is why its button finds no advert ready.
    ads.FinishLoad();
    Open();
    Tap("offline/double");
    ASSERT_EQ(ads.shows, 1);
    EXPECT_EQ(adverts.adstate, 3);
    EXPECT_TRUE(Shown("offline/panel")) << "nothing is paid before the advert was watched";
    EXPECT_EQ(record.Hp, 100);

    // The payment hangs on this call and not on the tap: hit points stay at 100 until the advert
    // has been watched, then rise by the full 2400.
    ads.WatchAndClose();
    EXPECT_FALSE(Shown("offline/panel"));
    EXPECT_EQ(record.Hp, 100 + 2400);
    EXPECT_EQ(record.Bluemana, 1000 + 72000);
    EXPECT_TRUE(t.HasLine("call ADS"));
}

TEST_F(OfflinePanelScreen, StaysHiddenOnAFirstStart) {
    // No time file was written, so there is no absence to reward. Opening creates the file with
    // the current time, which gives the next start something to count from.
    Open();
    EXPECT_FALSE(Shown("offline/panel"));
    EXPECT_EQ(t.ReadFile(kTimeFile), "{\"year\":2026,\"month\":1,\"day\":2,\"hour\":10,\"min\":0,\"sec\":0}");
}

// --- Layout -------------------------------------------------------------------------------------

class OfflinePanelLayout : public ::testing::TestWithParam<engine::Rect> {};

// The longest reward: level 99999 of every kind for two hours.
TEST_P(OfflinePanelLayout, EveryControlLiesInsideTheCardAndTheLongestRewardFits) {
    ASSERT_TRUE(engine::FontLocator::Find()) << "the game's font (fonts-noto-cjk) is not installed";
    TestEngine t;
    PlayerSys& record = t.engine.KeepAlive(std::make_unique<PlayerSys>());
    record.L_mana = record.L_hp = record.L_mp = record.L_stamina = record.L_speed = record.L_power = record.L_luk =
        99999;
    t.WriteFile(kTimeFile, kThreeHoursAgo);
    // The builder runs inside OpenScene and stores the panel's address here. The pointer is good
    // only while that scene is open.
    engine::Control* shade = nullptr;
    t.engine.RegisterScene(2, [&](engine::Scene& scene) {
        TrainingPanel::Build(scene, scene.Root(), {20, 132, 680, 1000});
        shade = &OfflinePanel::Build(scene, scene.Root(), GetParam()).panel;
    });
    t.engine.OpenScene(2);
    t.Frame();
    ASSERT_TRUE(shade->IsShown());
    EXPECT_TRUE(Inside(shade->ScreenRect(), {0, 0, 720, 1280}));
    // A rectangle that lies inside the screen and has the same area, 720 * 1280 = 921600, must be
    // the screen itself. The shade therefore leaves no edge uncovered.
    EXPECT_EQ(shade->ScreenRect().w * shade->ScreenRect().h, 720.0f * 1280);

    const engine::Rect card = shade->Find("offline/card")->ScreenRect();
    std::vector<engine::Rect> parts;
    for (const char* id : {"offline/title", "offline/text", "offline/claim", "offline/double", "offline/drop"}) {
        parts.push_back(shade->Find(id)->ScreenRect());
        EXPECT_TRUE(Inside(parts.back(), card)) << id;
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(Overlap(parts[i], parts[j])) << i << " " << j;

    engine::TextRenderer renderer(t.log);
    const std::vector<const engine::Label*> labels{
        shade->FindAs<engine::Label>("offline/title"), shade->FindAs<engine::Label>("offline/text"),
        &shade->FindAs<engine::Button>("offline/claim")->Caption(),
        &shade->FindAs<engine::Button>("offline/double")->Caption(),
        &shade->FindAs<engine::Button>("offline/drop")->Caption()};
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        for (const engine::Label* label : labels) PanelChecks::ExpectFits(renderer, *label, scale);
    }
}

INSTANTIATE_TEST_SUITE_P(OfflinePanel, OfflinePanelLayout,
                         ::testing::Values(kCard, engine::Rect{60, 320, 600, 640}, engine::Rect{0, 200, 720, 800}),
                         [](const ::testing::TestParamInfo<engine::Rect>& info) {
                             // The size becomes the test's name, such as 620x640. Names must
                             // differ within a suite, so two cards of equal size would clash here.
                             return std::to_string(static_cast<int>(info.param.w)) + "x" +
                                    std::to_string(static_cast<int>(info.param.h));
                         });

}  // namespace
