/*
 * Each test writes a player record into a fresh data folder, plays a script through the home
 * screen and then checks the exit status together with the dump or the saved files. The `expect`
 * lines check the screen while the game runs, and the file checks look at what it left behind. The
 * training test starts the game twice on one folder, so the second run continues from the first
 * one's save.
 */
#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.h"

namespace {

// A returning player past the opening chapter who has seen the first-time tip.
std::string Player(int gevent, int timeline) {
    // The numbers are placed between raw string pieces, so Player(1, 3) ends in
    // "Gevent":1,"Timeline":3,"Tips":1}.
    return R"({"name":"艾琳","RebirthTime":1,"Hp":120,"Mp":70,"Stamina":15,"Speed":12,"Power":14,"Luk":9,)"
           R"("Bluemana":1500,"Redmana":5,"gender":1,"Gevent":)" +
           std::to_string(gevent) + R"(,"Timeline":)" + std::to_string(timeline) + R"(,"Tips":1})";
}

TEST(HomeE2e, SkippingToAprilAfterConfirmingIsSavedAndTheMapOffersTheBoss) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", Player(1, 3));
    // In these scripts \n ends a script line, while \\n reaches the game as a backslash and an n,
    // which keeps a text of several lines on one script line.
    ASSERT_EQ(run.Run("tap title/enter\nwait 2\n"
                      "expect home/time 1月\\n下旬\n"
                      "expect home/target 在四月初前變強，擊敗世界樹的荊棘守衛\n"
                      "tap home/jumptime\n"
                      "tap home/jumptime_yes\n"
                      "expect home/time 4月\\n初\n"
                      "tap home/explore\nwait 2\ndump\n"),
              0)
        << run.err;
    // The skip moves Timeline from 3 to 15 and leaves Gevent at 1. The closing comma keeps 15 from
    // matching a longer number.
    EXPECT_NE(run.File("VornStoryPlayerSys.json").find(R"("Gevent":1,"Timeline":15,)"), std::string::npos);
    EXPECT_NE(run.out.find(R"({"screen":3,)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(R"("id":"map/boss-1")"), std::string::npos) << run.out;
    EXPECT_NE(run.File("newRHT.json").find(R"("Y":)"), std::string::npos);
}

TEST(HomeE2e, TheEndingReplaysTheFourthChapterOnTheStoryScreen) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", Player(7, 9));
    ASSERT_EQ(run.Run("tap title/enter\nwait 2\nexpect home/target <結局>\ntap home/story-4\nwait 2\ndump\n"), 0)
        << run.err;
    EXPECT_NE(run.out.find(R"({"screen":1,)"), std::string::npos) << run.out;
}

}  // namespace

namespace {

// Both runs must share this GameRun, because its folder carries the bought level to the second
// start. The clocks are 7205 seconds apart, which holds 240 whole periods of 30 seconds.
TEST(HomeE2e, TrainingBoughtPaysTheOfflineRewardTwoHoursLater) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", Player(1, 3));
    ASSERT_EQ(run.Run("tap title/enter\nwait 2\ntap home/training\nwait 0.2\n"
                      "expect train/label-1 【LV.0 】生命強化訓練\\n每 <color=yellow>30</color> 秒獲得 0 生命。\n"
                      "tap train/buy-3\ntap train/close\nquit\n",
                      {"--clock", "2026-01-02T10:00:00"}),
              0)
        << run.err;
    // The purchase takes Bluemana from 1500 to 1300 and sets L_hp to 1, while Hp stays at 120
    // until the reward is claimed in the second run.
    const std::string saved = run.File("VornStoryPlayerSys.json");
    EXPECT_NE(saved.find(R"("Hp":120,)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("Bluemana":1300,)"), std::string::npos) << "one level at 200" << saved;
    EXPECT_NE(saved.find(R"("L_hp":1,)"), std::string::npos) << saved;

    // Two hours and a few seconds later: 240 periods of 30 seconds, the most a reward covers.
    ASSERT_EQ(run.Run("tap title/enter\nwait 2\n"
                      "expect offline/text 修煉收益(最長時間2小時)\\n生命(LV1) : +144(480)\\n魔力(LV0) : +0(0)\\n"
                      "耐力(LV0) : +0(0)\\n熟練度(LV0) : +0(0)\\n反應(LV0) : +0(0)\\n幸運(LV0) : +0(0)\\n瑪娜(LV0) : +0(0)\n"
                      "tap offline/claim\nwait 0.2\nquit\n",
                      {"--clock", "2026-01-02T12:00:05"}),
              0)
        << run.err;
    // The claim pays the first number on the panel, not the one in brackets: 2 × 1 × 240 = 480, 30
    // % of that is 144, and 120 + 144 = 264.
    const std::string claimed = run.File("VornStoryPlayerSys.json");
    EXPECT_NE(claimed.find(R"("Hp":264,)"), std::string::npos) << "120 + 30 % of 2 × 1 × 240" << claimed;
    // Hour 12 comes from the second run's clock; the first run's would be 10.
    EXPECT_NE(run.File("Vorn_storyMSGT.json").find(R"("year":2026,"month":1,"day":2,"hour":12,)"), std::string::npos)
        << "the timer starts again from the claim";
}

}  // namespace
