#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"
#include "support/SaveFixtures.h"
#include "engine/Json.h"
#include "engine/NumberText.h"

namespace {

using BattlePlay::Controls;

// Gives -1 when the file does not parse, which no expected balance can equal.
int SavedBlue(const GameRun& run) {
    auto parsed = engine::Json::Parse(run.File("VornStoryPlayerSys.json"));
    return parsed ? engine::Json::ReadInt(*parsed, "Bluemana") : -1;
}

// Checks for the id before indexing, so a control that is not on screen gives a readable
// placeholder in the failure message.
std::string TextOf(const engine::JsonObject& dump, const std::string& id) {
    auto controls = Controls(dump);
    return controls.count(id) ? controls[id]["text"].get<std::string>() : "(not shown)";
}

TEST(AdvertE2e, TheResultPanelsAdvertCountsDownAndPaysTheDoubledManaIntoTheSave) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", SaveFixtures::Text("player/fresh-character.json"));
    GameSession session(run, {"--seed", "20260102", "--clock", "2026-01-02T10:00:00"});
    for (const char* step : {"tap title/enter", "wait 2", "tap home/explore", "wait 2", "tap map/place-0",
                             "tap map/explore-0"})
        session.Send(step);
    auto result = BattlePlay::FightToTheResult(session);
    ASSERT_TRUE(result) << session.Finish() << session.err;
    std::smatch m;
    const std::string text = TextOf(*result, "battle/result_text");
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(瑪娜：(\d+)</color>\((\d+)\))"))) << text;
    const int earned = std::stoi(m[1]) + std::stoi(m[2]);
    ASSERT_GT(earned, 0) << text;
    EXPECT_EQ(SavedBlue(run), 500 + earned);

    session.Send("tap battle/ad");
    auto card = session.Dump();
    ASSERT_TRUE(card) << session.Finish() << session.err;
    ASSERT_TRUE(Controls(*card).count("ad/card"));
    EXPECT_EQ(TextOf(*card, "ad/countdown"), "<color=#FFD479>5</color> 秒後獲得獎勵");
    session.Send("wait 2.5");
    auto counting = session.Dump();
    ASSERT_TRUE(counting) << session.Finish() << session.err;
    EXPECT_EQ(TextOf(*counting, "ad/countdown"), "<color=#FFD479>3</color> 秒後獲得獎勵");

    session.Send("wait 3");
    session.Send("expect ad/countdown 已獲得獎勵，可以關閉廣告");
    session.Send("tap ad/close");
    session.Send("wait 0.1");
    auto notice = session.Dump();
    ASSERT_TRUE(notice) << session.Finish() << session.err;
    EXPECT_FALSE(Controls(*notice).count("ad/card"));
    EXPECT_EQ(TextOf(*notice, "ad/mana_text"), "得到了\n<color=#97CBFF>" + engine::NumberText::Grouped(2 * earned) + "瑪娜</color>。");
    EXPECT_EQ(SavedBlue(run), 500 + 3 * earned) << "the advert paid twice the run's mana on top of it";

    session.Send("tap ad/mana_ok");
    session.Send("wait 2");
    auto home = session.Dump();
    ASSERT_TRUE(home) << session.Finish() << session.err;
    EXPECT_EQ((*home)["screen"], 2);
    EXPECT_EQ(TextOf(*home, "home/bluemana"), engine::NumberText::Grouped(500 + 3 * earned));
    ASSERT_EQ(session.Finish(), 0) << session.err;
    EXPECT_EQ(SavedBlue(run), 500 + 3 * earned);
    const std::string log = run.File("vornstory.log");
    EXPECT_NE(log.find("call ADS"), std::string::npos) << log;
}

}  // namespace
