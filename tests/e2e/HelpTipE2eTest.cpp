#include <gtest/gtest.h>

#include <string>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"
#include "support/SaveFixtures.h"

namespace {

using BattlePlay::Controls;

TEST(HelpTipE2e, ALongPressNeverActsAndTheClosingTapIsSpentOnTheTip) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", SaveFixtures::Text("player/returning.json"));
    // An active skill without element in the first slot, a passive one in the second, the third empty.
    run.WriteFile("VornStoryPlayerMtr.json", SaveFixtures::Text("inventory/active-and-passive.json"));
    GameSession session(run, {"--seed", "5", "--clock", "2026-01-02T10:00:00"});
    for (const char* line : {"tap title/enter", "wait 2", "tap home/explore", "wait 2", "tap map/place-0", "wait 0.3",
                             "hold map/explore-0", "wait 1"})
        session.Send(line);
    auto held = session.Dump();
    ASSERT_TRUE(held) << session.Finish() << session.err;
    auto shown = Controls(*held);
    EXPECT_TRUE(shown.count("help/card"));
    EXPECT_TRUE(shown.count("map/view")) << "the exploration did not start";
    EXPECT_FALSE(shown.count("battle/panel"));

    // The closing tap lands where the exploration button lies, and still only closes the tip.
    session.Send("drag help/shade 110 400 110 400");
    auto closed = session.Dump();
    ASSERT_TRUE(closed) << session.Finish() << session.err;
    shown = Controls(*closed);
    EXPECT_FALSE(shown.count("help/card"));
    EXPECT_FALSE(shown.count("battle/panel"));

    // In battle: holding the skill spends no MP and casts nothing; a tap then casts it.
    for (const char* line : {"tap map/explore-0", "wait 2.5", "hold battle/skill1", "tap help/shade"}) session.Send(line);
    auto fight = session.Dump();
    ASSERT_TRUE(fight) << session.Finish() << session.err;
    shown = Controls(*fight);
    EXPECT_EQ(shown["battle/player_mp"]["text"].get<std::string>(), "70 / 70");
    ASSERT_TRUE(shown["battle/skill1"]["interactable"].get<bool>());
    session.Send("tap battle/skill1");
    session.Send("wait 1");
    auto cast = session.Dump();
    ASSERT_TRUE(cast) << session.Finish() << session.err;
    EXPECT_NE(Controls(*cast)["battle/player_mp"]["text"].get<std::string>(), "70 / 70") << "the tap casts the skill";
    EXPECT_EQ(session.Finish(), 0) << session.err;
}

}  // namespace
