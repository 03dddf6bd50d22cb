#include <gtest/gtest.h>

#include <string>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"
#include "support/SaveFixtures.h"

namespace {

using BattlePlay::Controls;

// A character after one rebirth, in late January, at that story step.
std::string Player(int gevent) {
    return SaveFixtures::With("player/fresh-character.json", {{"RebirthTime", 1}, {"Gevent", gevent}, {"Timeline", 3}});
}

// From home to the map, then the tower with that icon id: the card it shows.
std::optional<engine::JsonObject> OpenTower(GameSession& session, const std::string& icon) {
    session.Send("tap title/enter");
    session.Send("wait 2");
    session.Send("tap home/explore");
    session.Send("wait 2");
    session.Send("tap " + icon);
    session.Send("wait 0.2");
    // The result is empty if the session yields no dump, so callers test it before reading
    // controls.
    return session.Dump();
}

TEST(TowerE2e, TheGroundTowerSpendsItsAttemptStartsTheRunAndKeepsTheFile) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", Player(1));
    GameSession session(run, {"--seed", "5", "--clock", "2026-01-02T10:00:00"});
    auto card = OpenTower(session, "map/groundtower");
    ASSERT_TRUE(card) << session.Finish() << session.err;
    auto shown = Controls(*card);
    ASSERT_TRUE(shown.count("tower/panel"));
    EXPECT_EQ(shown["tower/element_count"]["text"], "元素混戰(1/1)");
    EXPECT_EQ(shown["tower/cube_count"]["text"], "結晶掠奪(1/1)");
    // The clock starts at 10:00:00 and two waits of 2 seconds pass before the tower is tapped,
    // which gives second 4 in both stamps. Both attempt counters start at 1.
    EXPECT_EQ(run.File("Vorn_storyMSGTST2.json"),
              R"({"curTime_element_":1,"curtime_cube_":1,"eyear":2026,"emonth":1,"eday":2,"ehour":10,"emin":0,)"
              R"("esec":4,"cyear":2026,"cmonth":1,"cday":2,"chour":10,"cmin":0,"csec":4})");
    EXPECT_FALSE(run.Exists("Vorn_storyMSGTST.json")) << "the sky tower's file is its own";

    session.Send("tap tower/element");
    session.Send("wait 3");
    auto battle = session.Dump();
    ASSERT_TRUE(battle) << session.Finish() << session.err;
    shown = Controls(*battle);
    EXPECT_FALSE(shown.count("tower/panel"));
    EXPECT_TRUE(shown.count("battle/panel")) << "the run is on";
    EXPECT_EQ(shown["battle/enemy_name"]["text"], "初階元素管理者 #1");
    // Starting the element run takes its counter from 1 to 0 and leaves the cube counter at 1.
    EXPECT_NE(run.File("Vorn_storyMSGTST2.json").find(R"({"curTime_element_":0,"curtime_cube_":1,)"), std::string::npos);
    session.Finish();
}

}  // namespace
