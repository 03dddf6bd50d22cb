#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/NumberText.h"
#include "engine/SilentAudioDevice.h"
#include "growth/touchedBubble.h"
#include "records/PlayerSys.h"
#include "screens/HomeScreen.h"
#include "services/SoundBank.h"
#include "support/HomeScreenHost.h"

namespace {

// Where the spawner makes a bubble with no sideways shift: centred under the stage, 100 pixels a unit.
constexpr float kSpawnX = 300;
// The centre starts 48 pixels below the stage's bottom edge, so a new bubble has to rise before a
// tap can reach it.
constexpr float kSpawnY = HomeScreen::kStage.y + HomeScreen::kStage.h + 48;

engine::Point Centre(HomeScreenHost& home, const std::string& id) { return home.Control(id).ScreenRect().Center(); }

// Counts the bubble components in the scene, whatever their control ids, so it also catches one
// left behind under another number.
int Bubbles(HomeScreenHost& home) {
    return static_cast<int>(home.tester.engine.CurrentScene()->FindAll<touchedBubble>().size());
}

struct SpawnCase {
    int wait;
    int offset;
};

void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.wait << " s, " << c.offset; }

class HomeBubbleSpawn : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(HomeBubbleSpawn, ABubbleComesAfterTheDrawnWaitAtTheDrawnShiftAndRises) {
    HomeScreenHost home;
    home.Open({HomeScreenHost::kFirstLine}, GetParam().wait);
    home.HoldSpeech();
    home.tester.random.PushInt(GetParam().offset);
    home.tester.random.PushInt(HomeScreenHost::kFirstWait);
    home.tester.Run(GetParam().wait - 0.05);
    EXPECT_FALSE(home.Has("home/bubble-1"));
    home.tester.Run(0.05);
    ASSERT_TRUE(home.Has("home/bubble-1"));

    const engine::Point made = Centre(home, "home/bubble-1");
    EXPECT_NEAR(made.x, kSpawnX + 100.0f * static_cast<float>(GetParam().offset), 6);  // give the sway its room
    EXPECT_NEAR(made.y, kSpawnY, 2);
    const engine::Rect target = home.Control("home/bubble-1").ScreenRect();
    EXPECT_GE(std::min(target.w, target.h), 88) << "a bubble is a finger-sized target";
    home.tester.Run(3);
    EXPECT_NEAR(Centre(home, "home/bubble-1").y, made.y - 100, 2) << "a third of a unit a second, slow enough to catch";

    // The draws asked: the speech's line, then the wait of 2..14 s and the shift of -2..1 units.
    const auto& asked = home.tester.random.askedInts;
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[1], (std::pair{2, 15}));
    EXPECT_EQ(asked[2], (std::pair{-2, 2}));
}

// The first two cases take the lowest and highest values of both draws; the third has no shift.
INSTANTIATE_TEST_SUITE_P(Draws, HomeBubbleSpawn,
                         ::testing::Values(SpawnCase{2, -2}, SpawnCase{14, 1}, SpawnCase{7, 0}),
                         [](const auto& info) {
                             // Test names cannot hold a minus sign, so the sign becomes a word: a
                             // wait of 2 with shift -2 is "Wait2Left2", and a shift of 0 counts as
                             // right.
                             const int o = info.param.offset;
                             return "Wait" + std::to_string(info.param.wait) + (o < 0 ? "Left" : "Right") +
                                    std::to_string(o < 0 ? -o : o);
                         });

TEST(HomeBubbleSpawn, EachBubbleOfTheScreenTakesTheNextNumber) {
    HomeScreenHost home;
    home.Open({HomeScreenHost::kFirstLine}, 2);
    home.HoldSpeech();
    // The opening wait is 2 s, so the bubbles come at 2, 2 + 3 = 5 and 5 + 2 = 7 s. The last wait
    // of 14 puts a fourth at 21 s, well past the run.
    for (int wait : {0, 3, -1, 2, 1, 14}) home.tester.random.PushInt(wait);  // shift, wait, shift, wait, ...
    home.tester.Run(7.05);
    EXPECT_TRUE(home.Has("home/bubble-1"));
    EXPECT_TRUE(home.Has("home/bubble-2"));
    EXPECT_TRUE(home.Has("home/bubble-3"));
    EXPECT_EQ(Bubbles(home), 3);
}

// The bubbles' layer is drawn, and tapped, over the speech card a bubble rises through.
TEST(HomeBubbleSpawn, BubblesRiseOverTheSpeech) {
    HomeScreenHost home;
    home.Open();
    const auto& pieces = home.Control("home/hub").Children();
    const auto at = [&](const std::string& id) {
        return std::find_if(pieces.begin(), pieces.end(), [&](const auto& c) { return c->Id() == id; }) - pieces.begin();
    };
    ASSERT_LT(at("home/bubbles"), static_cast<std::ptrdiff_t>(pieces.size()));
    EXPECT_GT(at("home/bubbles"), at("home/speech_card"));
    EXPECT_GT(at("home/bubbles"), at("home/speech_tail"));
}

struct PayCase {
    int level;
    int pays;
    int balance;  // from 1000
};

void PrintTo(const PayCase& c, std::ostream* os) { *os << "L_mana " << c.level; }

class HomeBubblePay : public ::testing::TestWithParam<PayCase> {};

TEST_P(HomeBubblePay, TheFirstTapPaysByTheManaLevelRefreshesTheHubAndTheBubbleGoesTwoSecondsLater) {
    HomeScreenHost home;
    home.ps->L_mana = GetParam().level;
    home.ps->Bluemana = 1000;
    home.Open({HomeScreenHost::kFirstLine}, 2);
    home.HoldSpeech();
    home.AllowBubbles(1);
    home.tester.Run(2);
    ASSERT_TRUE(home.Has("home/bubble-1"));
    // It comes under the stage's edge, out of reach, and rises into view.
    home.Tap("home/bubble-1");
    EXPECT_EQ(home.ps->Bluemana, 1000);
    home.tester.Run(3);
    const std::string saved = home.tester.ReadFile(PlayerSys::kFileName);
    const auto& played = home.tester.audio.Played();
    const engine::AudioDevice::Handle pop = SoundBank::Of(home.tester.engine).Clip(0);

    home.Tap("home/bubble-1");
    const int paid = GetParam().balance;
    EXPECT_EQ(home.ps->Bluemana, paid);
    EXPECT_EQ(home.Text("home/bluemana"), engine::NumberText::Grouped(paid));
    EXPECT_EQ(home.Text("home/ad_preview").rfind("目前可得：", 0), 0u) << "the hub's full refresh ran";
    EXPECT_EQ(std::count(played.begin(), played.end(), pop), 1);
    EXPECT_TRUE(home.Shown("home/bubble-1_mana"));
    EXPECT_EQ(home.Text("home/bubble-1_mana"), "+" + engine::NumberText::Grouped(GetParam().pays));

    home.tester.Run(0.5);
    home.Tap("home/bubble-1");
    EXPECT_EQ(home.ps->Bluemana, paid) << "a popped bubble pays once";
    EXPECT_EQ(std::count(played.begin(), played.end(), pop), 1);
    EXPECT_EQ(home.tester.ReadFile(PlayerSys::kFileName), saved) << "the mana waits for the record's next save";

    home.tester.Run(1.45);
    EXPECT_TRUE(home.Has("home/bubble-1"));
    home.tester.Run(0.1);
    EXPECT_FALSE(home.Has("home/bubble-1"));
    EXPECT_EQ(Bubbles(home), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, HomeBubblePay,
                         ::testing::Values(PayCase{0, 80, 1080}, PayCase{1, 80, 1080}, PayCase{5, 400, 1400},
                                           PayCase{30000000, 2147483647, PlayerSys::kCurrencyCap},
                                           // An edited save: a level below 0 counts as 0, as on the training screen.
                                           PayCase{-5, 80, 1080}),
                         [](const auto& info) {
                             const int level = info.param.level;
                             return (level < 0 ? "LevelMinus" : "Level") + std::to_string(std::abs(level));
                         });

TEST(HomeBubbleLife, AnUntappedBubbleGoesThirtySecondsAfterItCame) {
    HomeScreenHost home;
    home.Open({HomeScreenHost::kFirstLine}, 2);
    home.HoldSpeech();
    home.AllowBubbles(3);
    home.tester.Run(2);
    ASSERT_TRUE(home.Has("home/bubble-1"));
    // The lifetime runs from the spawn at 2 s, not from the opening of the screen, so the bubble
    // is 29.95 s old here and 30.05 s old at the next check.
    home.tester.Run(29.95);
    EXPECT_TRUE(home.Has("home/bubble-1"));
    home.tester.Run(0.1);
    EXPECT_FALSE(home.Has("home/bubble-1"));
    EXPECT_TRUE(home.Has("home/bubble-2")) << "the next ones stay for their own thirty seconds";
}

}  // namespace
