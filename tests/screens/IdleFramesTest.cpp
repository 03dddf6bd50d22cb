#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Button.h"
#include "growth/TheScenemanager.h"
#include "growth/touchedBubble.h"
#include "records/PlayerSys.h"
#include "support/BattleScreenHost.h"
#include "support/HomeScreenHost.h"

namespace {

// A screen waiting for the player must let the window sleep: no frame asked for (the next wake, if any,
// seconds away) and nothing marked for redrawing while frames still run, as the window's idle wakes run
// them. What the player sees move still asks for every frame.
constexpr double kFarSeconds = 4;

bool Idle(TestEngine& tester) {
    const std::optional<double> wake = tester.engine.NextWakeIn();
    return !wake || *wake >= kFarSeconds;
}

bool Moving(TestEngine& tester) { return tester.engine.NextWakeIn() == 0.0; }

// Whether running `seconds` of frames marked the screen or the overlay for a redraw.
bool RedrawsOver(TestEngine& tester, double seconds) {
    engine::Control& root = tester.engine.CurrentScene()->Root();
    root.TakeDirty();
    tester.engine.Overlay().TakeDirty();
    tester.Run(seconds);
    const bool screen = root.TakeDirty();
    return tester.engine.Overlay().TakeDirty() || screen;
}

// The real battle screen on the shipped content: a run of the first place started from the map, a strong,
// fast player whose hits never end the fight.
class BattleIdle : public ::testing::Test {
protected:
    BattleIdle() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        host.ps->Hp = 1000;
        host.ps->Mp = 1000;
        host.ps->Speed = 1000;
        host.ps->Power = 1;
        for (int i = 0; i < 50; ++i) {
            host.tester.random.PushLowest();
            host.tester.random.PushFloat(0.85f);
        }
        host.Open(1, 3);
    }

    // Starts the run and plays frames until the attack can be tapped; false after twenty seconds.
    bool ToThePlayersTurn() {
        host.pointer.TapOn(host.Control("map/place-0"));
        host.pointer.TapOn(host.Control("map/explore-0"));
        auto& attack = host.As<engine::Button>("battle/attack");
        for (int frame = 0; frame < 1200 && !attack.Clickable(); ++frame) host.tester.Frame();
        return attack.Clickable();
    }

    BattleScreenHost host;
};

TEST_F(BattleIdle, WaitingForTheTapAsksForNoFrameOnceTheEnemyHasSettled) {
    ASSERT_TRUE(ToThePlayersTurn());
    EXPECT_TRUE(Moving(host.tester)) << "the enemy that just came out breathes";
    host.tester.Run(5);
    EXPECT_TRUE(Idle(host.tester)) << *host.tester.engine.NextWakeIn();
    EXPECT_FALSE(RedrawsOver(host.tester, 3));
    EXPECT_TRUE(Idle(host.tester));
    EXPECT_TRUE(host.As<engine::Button>("battle/attack").Clickable()) << "still the player's turn";
}

TEST_F(BattleIdle, ATapStartsFramesAgainUntilTheTurnComesBackAndSettles) {
    ASSERT_TRUE(ToThePlayersTurn());
    host.tester.Run(5);
    ASSERT_TRUE(Idle(host.tester));

    host.pointer.TapOn(host.Control("battle/attack"));
    host.tester.Frame();
    auto& attack = host.As<engine::Button>("battle/attack");
    bool moved = false;
    for (int frame = 0; frame < 600 && !attack.Clickable(); ++frame) {
        moved = moved || Moving(host.tester);
        host.tester.Frame();
    }
    EXPECT_TRUE(moved) << "the swing and the enemy's shake run at every frame";
    ASSERT_TRUE(attack.Clickable()) << "the player's next turn";
    host.tester.Run(5);
    EXPECT_TRUE(Idle(host.tester));
    EXPECT_FALSE(RedrawsOver(host.tester, 2));
}

TEST_F(BattleIdle, TheMapRestsWhenNothingIsChosenAndAfterTheChosenPlacesGlowHasPulsed) {
    host.tester.Run(3);  // past the bars' first fill
    EXPECT_TRUE(Idle(host.tester));
    EXPECT_FALSE(RedrawsOver(host.tester, 1));

    host.pointer.TapOn(host.Control("map/place-0"));
    host.tester.Frame();
    EXPECT_TRUE(Moving(host.tester)) << "the glow pulses over the chosen place";
    EXPECT_TRUE(RedrawsOver(host.tester, 1));
    host.tester.Run(4);
    EXPECT_TRUE(Idle(host.tester));
    EXPECT_FALSE(RedrawsOver(host.tester, 2));
    EXPECT_TRUE(host.Shown("map/highlight")) << "the glow stays lit over the place";
    EXPECT_FLOAT_EQ(host.Control("map/highlight").alpha, 1);
}

// The home screen: the speech's five-second timer and the payouts' thirty seconds wake the window when
// due, and only a bubble rising in view moves.
class HomeIdle : public ::testing::Test {
protected:
    HomeScreenHost home;
};

TEST_F(HomeIdle, TheSpeechTimerWakesTheWindowWhenTheLineIsDueNotEveryFrame) {
    home.Open({HomeScreenHost::kFirstLine});
    const std::string first = home.Text("home/speech");
    const std::optional<double> wake = home.tester.engine.NextWakeIn();
    ASSERT_TRUE(wake.has_value());
    EXPECT_NEAR(*wake, 5, 0.05) << "the next line";
    EXPECT_FALSE(RedrawsOver(home.tester, 4.5));
    ASSERT_TRUE(home.tester.engine.NextWakeIn().has_value());
    EXPECT_NEAR(*home.tester.engine.NextWakeIn(), 0.5, 0.05);

    home.tester.random.PushInt(HomeScreenHost::kFirstLine + 1);
    EXPECT_TRUE(RedrawsOver(home.tester, 0.6)) << "the new line is drawn";
    EXPECT_NE(home.Text("home/speech"), first);
    EXPECT_NEAR(*home.tester.engine.NextWakeIn(), 5 - 0.1, 0.05) << "and the next one is five seconds off";
}

TEST_F(HomeIdle, ABubbleMovesWhileInViewThenHidesAboveTheStageAndRests) {
    home.Open({HomeScreenHost::kFirstLine}, 2);
    home.HoldSpeech();
    home.AllowBubbles(1);
    EXPECT_TRUE(Idle(home.tester) || *home.tester.engine.NextWakeIn() >= 1.9) << "only the first bubble's wait";
    home.tester.Run(2);
    ASSERT_TRUE(home.Has("home/bubble-1"));
    // No more bubbles: the next ones would still be rising when this one has left the stage.
    home.tester.engine.Find<TheScenemanager>()->StopAllSequences();
    engine::Control& bubble = home.Control("home/bubble-1");
    const float madeY = bubble.ScreenRect().y;
    EXPECT_TRUE(Moving(home.tester)) << "a rising bubble is movement";
    EXPECT_TRUE(RedrawsOver(home.tester, 1));

    int frames = 0;
    for (; frames < 60 * 20 && bubble.Visible(); ++frames) home.tester.Frame();
    ASSERT_FALSE(bubble.Visible()) << "out of view above the stage within twenty seconds";
    const engine::Control& layer = home.Control("home/bubbles");
    EXPECT_LT(bubble.ScreenRect().y + bubble.ScreenRect().h, layer.ScreenRect().y);
    EXPECT_GT(madeY - bubble.ScreenRect().y, 0.9f * layer.ScreenRect().h) << "it rose through the whole stage";
    EXPECT_TRUE(Idle(home.tester)) << "the next bubble's wait and the removal are seconds away";
    const float hiddenY = bubble.ScreenRect().y;
    EXPECT_FALSE(RedrawsOver(home.tester, 2));
    EXPECT_EQ(bubble.ScreenRect().y, hiddenY) << "a hidden bubble rests";
    EXPECT_TRUE(home.Has("home/bubble-1")) << "and goes when its thirty seconds are over";
}

}  // namespace
