#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"
#include "e2e/StoryPlay.h"
#include "support/SaveFixtures.h"
#include "engine/Json.h"

namespace {

using BattlePlay::Controls;
using Shown = std::map<std::string, engine::JsonObject>;

// A character out of the opening story with little MP: a few casts of a skill, then normal attacks.
const std::string kLowMpCharacter = SaveFixtures::With("player/fresh-character.json", {{"Mp", 16}});
// 極限衝擊 (power 26, 4 MP and 2 % a cast) in the first slot.
const std::string kOneSkill = SaveFixtures::Text("inventory/one-skill.json");
const char* const kStrike = "對敵人造成了";
constexpr int kMaxLooks = 6000;  // looks 0.1 s apart: far beyond one run of an easy region

Shown Look(GameSession& session) {
    auto dump = session.Dump();
    return dump ? Controls(*dump) : Shown{};
}

bool Offered(const Shown& shown, const std::string& id) {
    auto it = shown.find(id);
    return it != shown.end() && it->second["interactable"].get<bool>();
}

bool ResultOpen(const Shown& shown) { return shown.count("battle/normal_but") || shown.count("battle/go_but"); }

std::string SwitchState(const Shown& shown) {
    auto it = shown.find("battle/auto_state");
    return it == shown.end() ? "(hidden)" : it->second["text"].get<std::string>();
}

// The battle log's lines as shown, oldest first.
std::vector<std::string> LogLines(GameSession& session) {
    std::vector<std::string> lines;
    auto dump = session.Dump();
    if (!dump) return lines;
    for (const auto& control : (*dump)["controls"])
        if (control["id"] == "battle/log_line") lines.push_back(control["text"].get<std::string>());
    return lines;
}

int StrikeLines(GameSession& session) {
    int count = 0;
    for (const std::string& line : LogLines(session)) count += line.find(kStrike) != std::string::npos;
    return count;
}

// Waits, never tapping, until the result panel opens; false if it never does.
bool WaitForTheResult(GameSession& session) {
    for (int look = 0; look < kMaxLooks; ++look) {
        const Shown shown = Look(session);
        if (shown.empty()) return false;
        if (ResultOpen(shown)) return true;
        session.Send("wait 0.1");
    }
    return false;
}

// Waits, never tapping, until the log shows a strike; false if none comes within `seconds`.
bool WaitForAStrike(GameSession& session, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (StrikeLines(session) > 0) return true;
        session.Send("wait 0.1");
    }
    return false;
}

// Waits, never tapping, until the player's turn is offered; false if it is not within `seconds`.
bool WaitForAnOffer(GameSession& session, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (Offered(Look(session), "battle/attack")) return true;
        session.Send("wait 0.1");
    }
    return false;
}

void StartTheFirstRegion(GameSession& session) {
    for (const char* line : {"tap title/enter", "wait 2", "tap home/explore", "wait 2", "tap map/place-0",
                             "tap map/explore-0", "wait 2.5"})
        session.Send(line);
}

// Each player turn of the engine log: true when it cast the skill (its "發動極限衝擊" line), false for the attack.
std::vector<bool> TurnsFromTheLog(const std::string& log) {
    std::vector<bool> turns;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line == "玩家的回合。") turns.push_back(false);
        else if (line == "發動極限衝擊" && !turns.empty()) turns.back() = true;
    }
    return turns;
}

TEST(AutoBattleE2e, SwitchedOnItPlaysTheRunToItsEndWithTheSkillWhileItsButtonIsOfferedAndTheAttackOtherwise) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", kLowMpCharacter);
    run.WriteFile("VornStoryPlayerMtr.json", kOneSkill);
    GameSession session(run, {"--seed", "11"});
    StartTheFirstRegion(session);
    session.Send("tap battle/auto");
    ASSERT_EQ(SwitchState(Look(session)), "開") << session.Finish() << session.err;

    // At each turn the screen offers, whether the skill's button could be tapped too. The switch waits
    // before it presses, so a look every 0.1 s sees every offer.
    std::vector<bool> skillOffered;
    bool wasOffered = false;
    bool ended = false;
    for (int look = 0; look < kMaxLooks && !ended; ++look) {
        const Shown shown = Look(session);
        ASSERT_FALSE(shown.empty()) << session.Finish() << session.err;
        ended = ResultOpen(shown);
        const bool offered = Offered(shown, "battle/attack");
        if (offered && !wasOffered) skillOffered.push_back(Offered(shown, "battle/skill1"));
        wasOffered = offered;
        session.Send("wait 0.1");
    }
    ASSERT_TRUE(ended) << "the run never reached its result without taps";
    ASSERT_EQ(session.Finish(), 0) << session.err;

    const std::vector<bool> cast = TurnsFromTheLog(run.File("vornstory.log"));
    EXPECT_EQ(cast, skillOffered) << "each turn casts the skill exactly when its button is offered";
    EXPECT_NE(std::count(cast.begin(), cast.end(), true), 0) << "the skill was cast while MP lasted";
    EXPECT_NE(std::count(cast.begin(), cast.end(), false), 0) << "then the normal attack";
}

TEST(AutoBattleE2e, OffByDefaultKeptOnThroughTheTripHomeAndSwitchedOffMidBattleItStops) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", kLowMpCharacter);
    GameSession session(run, {"--seed", "4"});
    StartTheFirstRegion(session);
    session.Send("wait 4");
    Shown shown = Look(session);
    EXPECT_EQ(SwitchState(shown), "關");
    EXPECT_TRUE(Offered(shown, "battle/attack")) << "the turn waits for the player";
    EXPECT_EQ(StrikeLines(session), 0);

    session.Send("tap battle/auto");
    ASSERT_TRUE(WaitForTheResult(session)) << session.Finish() << session.err;
    for (const char* line : {"tap battle/normal_but", "wait 2", "tap home/explore", "wait 2"}) session.Send(line);
    shown = Look(session);
    EXPECT_EQ(SwitchState(shown), "(hidden)") << "the switch shows only during a run";
    for (const char* line : {"tap map/place-0", "tap map/explore-0", "wait 0.5"}) session.Send(line);
    EXPECT_EQ(SwitchState(Look(session)), "開") << "the switch outlives the screens between";
    ASSERT_TRUE(WaitForAStrike(session, 8)) << "the next run plays itself";

    session.Send("tap battle/auto");
    EXPECT_EQ(SwitchState(Look(session)), "關");
    // A strike already pressed lands, the enemy may move, then the turn comes back to the player.
    ASSERT_TRUE(WaitForAnOffer(session, 8)) << session.Finish() << session.err;
    const std::vector<std::string> before = LogLines(session);
    session.Send("wait 5");
    shown = Look(session);
    ASSERT_FALSE(ResultOpen(shown));
    EXPECT_TRUE(Offered(shown, "battle/attack")) << "the turn waits for the player again";
    EXPECT_EQ(LogLines(session), before) << "nothing more was pressed";
    const int strikes = StrikeLines(session);
    session.Send("tap battle/attack");
    session.Send("wait 1");
    EXPECT_EQ(StrikeLines(session), strikes + 1) << "the player's own tap still strikes";
    ASSERT_EQ(session.Finish(), 0) << session.err;
}

TEST(AutoBattleE2e, InANewGameItStartsOffAndHoldsBackWhileTheOpeningStoryCoversTheButtons) {
    GameRun run;
    GameSession session(run);
    std::istringstream lines(StoryPlay::NewGameToTheMap("試煉者"));
    for (std::string line; std::getline(lines, line);) session.Send(line);
    EXPECT_EQ(SwitchState(Look(session)), "(hidden)");
    session.Send("tap map/boss-1");  // the script taps through the story box a player could not
    session.Send("wait 4");
    Shown shown = Look(session);
    EXPECT_EQ(SwitchState(shown), "關");
    ASSERT_TRUE(Offered(shown, "battle/attack")) << "the turn is the player's";

    session.Send("tap battle/auto");
    session.Send("wait 4");
    shown = Look(session);
    EXPECT_EQ(SwitchState(shown), "開");
    EXPECT_TRUE(shown.count("battle/story_next")) << "the story still talks";
    EXPECT_EQ(StrikeLines(session), 0) << "nothing is pressed under the story's box";

    for (int tap = 0; tap < 20 && Look(session).count("battle/story_next"); ++tap) {
        session.Send("tap battle/story_next");
        session.Send("wait 1");
    }
    ASSERT_FALSE(Look(session).count("battle/story_next")) << "the story ended";
    EXPECT_TRUE(WaitForAStrike(session, 3)) << "the turn is played once the buttons are uncovered";
    EXPECT_TRUE(WaitForTheResult(session)) << "and the boss fight to its end";
    ASSERT_EQ(session.Finish(), 0) << session.err;
}

// What a run left behind, for comparing two runs: the saved records, the result and the engine log
// (but its first line, which names the run's own folder).
struct RunOutcome {
    std::string player, materials, result;
    std::vector<std::string> log;
    int looks = 0;  // 0.1 s looks until the result opened
};

RunOutcome AutoRun(bool doubleSpeed) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", kLowMpCharacter);
    run.WriteFile("VornStoryPlayerMtr.json", kOneSkill);
    GameSession session(run, {"--seed", "11", "--clock", "2026-01-02T10:00:00"});
    StartTheFirstRegion(session);
    session.Send("tap battle/auto");
    if (doubleSpeed) session.Send("tap battle/speed");
    RunOutcome outcome;
    for (; outcome.looks < kMaxLooks; ++outcome.looks) {
        const Shown shown = Look(session);
        if (shown.empty() || ResultOpen(shown)) break;
        session.Send("wait 0.1");
    }
    const Shown shown = Look(session);
    EXPECT_TRUE(ResultOpen(shown)) << session.Finish() << session.err;
    if (auto it = shown.find("battle/result_text"); it != shown.end()) outcome.result = it->second["text"].get<std::string>();
    EXPECT_EQ(session.Finish(), 0) << session.err;
    outcome.player = run.File("VornStoryPlayerSys.json");
    outcome.materials = run.File("VornStoryPlayerMtr.json");
    std::istringstream lines(run.File("vornstory.log"));
    for (std::string line; std::getline(lines, line);)
        if (line.find("data folder") == std::string::npos) outcome.log.push_back(line);
    return outcome;
}

TEST(AutoBattleE2e, AtTwiceThePaceTheSameSeedPlaysTheSameRunInLessTime) {
    const RunOutcome plain = AutoRun(false);
    const RunOutcome fast = AutoRun(true);
    ASSERT_FALSE(plain.result.empty());
    EXPECT_EQ(fast.result, plain.result);
    EXPECT_EQ(fast.player, plain.player);
    EXPECT_EQ(fast.materials, plain.materials);
    EXPECT_EQ(fast.log, plain.log);
    EXPECT_LT(fast.looks * 10, plain.looks * 7) << "the battle's waits are halved";
}

}  // namespace
