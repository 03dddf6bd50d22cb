#include <gtest/gtest.h>

#include <string>

#include "e2e/GameRun.h"

namespace {

// A returning player past the opening chapter who has seen the first-time tip.
std::string Player(int gevent, int timeline) {
    return R"({"name":"艾琳","RebirthTime":1,"Hp":120,"Mp":70,"Stamina":15,"Speed":12,"Power":14,"Luk":9,)"
           R"("Bluemana":1500,"Redmana":5,"gender":1,"Gevent":)" +
           std::to_string(gevent) + R"(,"Timeline":)" + std::to_string(timeline) + R"(,"Tips":1})";
}

TEST(HomeE2e, SkippingToAprilAfterConfirmingIsSavedAndTheMapOffersTheBoss) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", Player(1, 3));
    ASSERT_EQ(run.Run("tap title/enter\nwait 2\n"
                      "expect home/time 1月\\n下旬\n"
                      "expect home/target 在四月初前變強，擊敗世界樹的荊棘守衛\n"
                      "tap home/jumptime\n"
                      "tap home/jumptime_yes\n"
                      "expect home/time 4月\\n初\n"
                      "tap home/explore\nwait 2\ndump\n"),
              0)
        << run.err;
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
