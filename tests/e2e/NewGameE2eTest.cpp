#include <gtest/gtest.h>

#include <string>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"
#include "e2e/StoryPlay.h"

namespace {

using BattlePlay::Controls;

// Taps "next" on a story box with that id prefix until the box goes away; the last dump.
std::optional<engine::JsonObject> TalkThrough(GameSession& session, const std::string& next) {
    constexpr int kMaxTaps = 200;
    for (int tap = 0; tap < kMaxTaps; ++tap) {
        auto dump = session.Dump();
        if (!dump || !Controls(*dump).count(next)) return dump;
        session.Send("tap " + next);
        session.Send("wait 0.1");
    }
    return std::nullopt;
}

// The attribute values the creation panel shows, which done copies into the record.
std::vector<int> RolledValues(const engine::JsonObject& dump) {
    auto shown = Controls(dump);
    std::vector<int> values;
    for (int i = 0; i < 6; ++i) {
        const std::string text = shown["create/value-" + std::to_string(i)]["text"].get<std::string>();
        values.push_back(std::stoi(text.substr(text.find('>') + 1)));
    }
    return values;
}

constexpr const char* kAttributes[] = {"Hp", "Mp", "Stamina", "Speed", "Power", "Luk"};

// The saved player record holds the character as created: name, look, the six values and the story step.
void ExpectSaved(const GameRun& run, const std::vector<int>& values, int gevent, int timeline, int rebirths) {
    auto record = engine::Json::Parse(run.File("VornStoryPlayerSys.json"));
    ASSERT_TRUE(record) << run.File("VornStoryPlayerSys.json");
    EXPECT_EQ((*record)["name"], "試煉者");
    EXPECT_EQ((*record)["gender"], 1);
    EXPECT_EQ((*record)["Gevent"], gevent);
    EXPECT_EQ((*record)["Timeline"], timeline);
    EXPECT_EQ((*record)["RebirthTime"], rebirths);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ((*record)[kAttributes[i]], values[i]) << kAttributes[i];
}

// Skips the chapter on screen to its creation panel, names the character and picks the second look;
// the panel as it then shows (its rolled values), or nullopt if the game stopped.
std::optional<engine::JsonObject> SkipToCreation(GameSession& session) {
    for (const char* line : {"tap story/skip", "tap story/skip_yes", "wait 0.5", "type create/name 試煉者", "tap create/name_ok", "wait 0.2",
                             "tap create/confirm_yes", "wait 0.2", "tap create/female"})
        session.Send(line);
    return session.Dump();
}

// Finishes the creation and skips the follow-up chapter to where it sends the player.
void FinishCreation(GameSession& session) {
    for (const char* line : {"tap create/done", "wait 0.5", "tap story/skip", "tap story/skip_yes", "wait 3"})
        session.Send(line);
}

TEST(NewGameE2e, FromTheTitleThroughTheOpeningTheLostFightAndTheFirstRebirthToHome) {
    GameRun run;
    GameSession session(run, {"--seed", "3", "--clock", "2026-01-02T10:00:00"});
    // The opening chapter, skipped to its creation panel.
    session.Send("tap title/enter");
    session.Send("wait 2");
    auto story = session.Dump();
    ASSERT_TRUE(story) << session.Finish() << session.err;
    EXPECT_EQ((*story)["screen"], 1);
    EXPECT_FALSE(Controls(*story)["story/line"]["text"].get<std::string>().empty()) << "the opening speaks";
    ASSERT_TRUE(SkipToCreation(session)) << session.Finish() << session.err;
    session.Send("tap create/roll");  // rolling again is free
    auto creation = session.Dump();
    ASSERT_TRUE(creation) << session.Finish() << session.err;
    const std::vector<int> rolled = RolledValues(*creation);
    session.Send("tap create/done");
    session.Send("wait 0.5");
    session.Dump();  // the commands before it have run
    ExpectSaved(run, rolled, 0, 0, 0);
    for (const char* line : {"tap story/skip", "tap story/skip_yes", "wait 3"}) session.Send(line);

    // The battle screen's words before the first fight, then the fight, lost.
    auto map = TalkThrough(session, "battle/story_next");
    ASSERT_TRUE(map) << session.Finish() << session.err;
    EXPECT_EQ((*map)["screen"], 3);
    ASSERT_TRUE(Controls(*map).count("map/boss-1"));
    session.Send("tap map/boss-1");
    auto result = BattlePlay::FightToTheResult(session);
    ASSERT_TRUE(result) << session.Finish() << session.err;
    ASSERT_TRUE(Controls(*result).count("battle/go_but")) << "a boss run goes on to its story";
    session.Send("tap battle/go_but");
    session.Send("wait 3");

    // The defeat's chapter and the first rebirth.
    auto defeat = session.Dump();
    ASSERT_TRUE(defeat) << session.Finish() << session.err;
    EXPECT_EQ((*defeat)["screen"], 1);
    auto rebirth = SkipToCreation(session);
    ASSERT_TRUE(rebirth) << session.Finish() << session.err;
    const std::vector<int> reborn = RolledValues(*rebirth);
    FinishCreation(session);
    auto home = session.Dump();
    ASSERT_TRUE(home) << session.Finish() << session.err;
    EXPECT_EQ((*home)["screen"], 2);
    EXPECT_EQ(session.Finish(), 0) << session.err;

    ExpectSaved(run, reborn, 1, 0, 1);
}

}  // namespace
