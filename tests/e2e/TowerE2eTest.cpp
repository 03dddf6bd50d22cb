/*
 * Walks from the title to the map and checks when the two towers open, what their card shows and
 * which file each one keeps. The first test talks to a running game through GameSession, because
 * it inspects the save file between steps; the others run one script to its end and look at the
 * output. The Gevent value in the starting record decides whether the sky tower is open.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"

namespace {

using BattlePlay::Controls;

// With Gevent 1 the tests expect the sky tower shut, with 7 open.
std::string Player(int gevent) {
    return R"({"name":"試煉者","RebirthTime":1,"Hp":90,"Mp":70,"Stamina":12,"Speed":12,"Power":12,"Luk":12,)"
           R"("Bluemana":500,"Redmana":0,"gender":0,"Gevent":)" +
           std::to_string(gevent) + R"(,"Timeline":3})";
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

TEST(TowerE2e, TheSkyTowerStaysShutBeforeTheEnding) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", Player(1));
    ASSERT_EQ(run.Run("tap title/enter\nwait 2\ntap home/explore\nwait 2\n"
                      "expect map/skytower_name <通關後開啟>\ntap map/skytower\nwait 0.2\ndump\n"),
              0)
        << run.err;
    EXPECT_EQ(run.out.find(R"("id":"tower/panel")"), std::string::npos) << "a shut tower shows no card";
    // A tap on the shut tower must not create its file either.
    EXPECT_FALSE(run.Exists("Vorn_storyMSGTST.json"));
}

TEST(TowerE2e, AfterTheEndingBothTowersOpenOneCardAtATime) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", Player(7));
    ASSERT_EQ(run.Run("tap title/enter\nwait 2\ntap home/explore\nwait 2\n"
                      "tap map/skytower\nwait 0.2\nexpect tower/title 天之塔\ntap tower/close\nwait 0.2\n"
                      "tap map/groundtower\nwait 0.2\nexpect tower/title 地之塔\ndump\n"),
              0)
        << run.err;
    // The script dumps once, at the end, so a second match would mean two cards on the same
    // screen.
    auto first = run.out.find(R"("id":"tower/panel")");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(run.out.find(R"("id":"tower/panel")", first + 1), std::string::npos) << "one card at a time";
    EXPECT_TRUE(run.Exists("Vorn_storyMSGTST.json"));
    EXPECT_TRUE(run.Exists("Vorn_storyMSGTST2.json"));
}

}  // namespace
