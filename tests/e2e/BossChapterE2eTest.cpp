#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"
#include "e2e/StoryPlay.h"
#include "support/SaveFixtures.h"

namespace {

using BattlePlay::Controls;

constexpr int kRebirths = 3;

// A player at the boss period of the cycle at story stage `gevent` (1, 3, 5 or 7), who has seen the
// first-time tip: strong enough to fell its boss at once, or weak enough to fall at once.
std::string AtTheBoss(int gevent, bool strong) {
    const int a = strong ? 9999999 : 1;
    return SaveFixtures::With("player/fresh-character.json",
                              {{"RebirthTime", kRebirths}, {"Hp", a}, {"Mp", a}, {"Stamina", a}, {"Speed", a}, {"Power", a},
                               {"Luk", a}, {"Gevent", gevent}, {"Timeline", 15}, {"Tips", 1}});
}

// Where the game is closed after the boss run: on its result card, part way through the chapter
// that follows it, or on that chapter's creation panel reached with the skip button.
enum class Moment { ResultCard, Chapter, Creation };

struct QuitCase {
    std::string name;
    int boss;  // 1..4
    bool won;
    Moment moment;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

int Saved(const GameRun& run, const char* key) {
    auto record = engine::Json::Parse(run.File("VornStoryPlayerSys.json"));
    return record ? engine::Json::ReadInt(*record, key) : -1;
}

// The screen numbers of the dumps a script printed, in order.
std::vector<int> Screens(const std::string& out) {
    std::vector<int> screens;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (auto dump = engine::Json::Parse(line); dump && dump->contains("screen"))
            screens.push_back((*dump)["screen"].get<int>());
    return screens;
}

class BossChapterE2e : public testing::TestWithParam<QuitCase> {};

// Closed at any moment between the end of a boss run and the end of its chapter, the game starts
// again on that chapter, and its end starts the next cycle once.
TEST_P(BossChapterE2e, ClosedBeforeTheChapterEndsTheNextStartTellsItAndTheCycleMovesOn) {
    const QuitCase& c = GetParam();
    const int gevent = 2 * c.boss - 1;
    const int felled = c.won ? std::min(gevent + 1, 7) : gevent;  // the final boss gives 7 again
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", AtTheBoss(gevent, c.won));
    {
        GameSession session(run, {"--seed", "7"});
        for (const std::string& line : std::vector<std::string>{"tap title/enter", "wait 2", "tap home/explore",
                                                                "wait 2", "tap map/boss-" + std::to_string(c.boss)})
            session.Send(line);
        auto result = BattlePlay::FightToTheResult(session);
        ASSERT_TRUE(result) << session.Finish() << session.err;
        ASSERT_TRUE(Controls(*result).count("battle/go_but"));
        if (c.moment != Moment::ResultCard) {
            session.Send("tap battle/go_but");
            session.Send("wait 3");
            if (c.moment == Moment::Creation)
                for (const char* line : {"tap story/skip", "tap story/skip_yes"}) session.Send(line);
            auto story = session.Dump();
            ASSERT_TRUE(story) << session.Finish() << session.err;
            ASSERT_EQ((*story)["screen"], 1);
            EXPECT_EQ(Controls(*story).count("create/panel"), c.moment == Moment::Creation ? 1u : 0u);
        }
        ASSERT_EQ(session.Finish(), 0) << session.err;
    }
    EXPECT_EQ(Saved(run, "Gevent"), felled);
    EXPECT_EQ(Saved(run, "Timeline"), 15);

    // The ending has no creation: its skip starts the last cycle at once.
    // A chapter begun before the game closed is seen and skips without asking.
    const bool seen = c.moment != Moment::ResultCard;
    const std::string chapter =
        c.boss == 4 ? StoryPlay::Skip(seen) + "wait 3\n" : StoryPlay::SkipChapterAndCreate("試煉者", seen);
    ASSERT_EQ(run.Run("tap title/enter\nwait 2\ndump\n" + chapter + "dump\n", {"--seed", "7"}), 0) << run.err;
    EXPECT_EQ(Screens(run.out), (std::vector<int>{1, 2})) << "the chapter first, then home";
    EXPECT_EQ(Saved(run, "RebirthTime"), kRebirths + 1);
    EXPECT_EQ(Saved(run, "Gevent"), c.won ? std::min(felled + 1, 7) : gevent);
    EXPECT_EQ(Saved(run, "Timeline"), 0);
    EXPECT_EQ(Saved(run, "PendingStory"), 0);
}

std::vector<QuitCase> QuitCases() {
    const std::pair<Moment, const char*> moments[] = {
        {Moment::ResultCard, "OnTheResultCard"}, {Moment::Chapter, "InTheChapter"}, {Moment::Creation, "OnTheCreationPanel"}};
    std::vector<QuitCase> cases;
    for (int boss = 1; boss <= 4; ++boss)
        for (bool won : {true, false})
            for (const auto& [moment, when] : moments) {
                // The final boss lost goes home, not to a chapter; its ending has no creation panel.
                if (boss == 4 && (!won || moment == Moment::Creation)) continue;
                cases.push_back({"Boss" + std::to_string(boss) + (won ? "Won" : "Lost") + when, boss, won, moment});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryBoss, BossChapterE2e, testing::ValuesIn(QuitCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
