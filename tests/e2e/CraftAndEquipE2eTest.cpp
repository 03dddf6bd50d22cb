#include <gtest/gtest.h>

#include <string>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"
#include "support/SaveFixtures.h"

namespace {

using BattlePlay::Controls;

// The active skill ids a draw from fire over crystals can give.
constexpr int kFirstActive = 1003, kLastActive = 1057;

// The first active skill the skill book shows as owned; 0 when there is none.
int FirstOwnedActive(const engine::JsonObject& book) {
    // Ids are tried in ascending order, so the lowest match wins. An entry must be visible,
    // interactable and have text: for 1003 the id looked up is book/entry-1003.
    auto shown = Controls(book);
    for (int id = kFirstActive; id <= kLastActive; ++id) {
        auto entry = shown.find("book/entry-" + std::to_string(id));
        if (entry != shown.end() && entry->second["interactable"].get<bool>() &&
            !entry->second["text"].get<std::string>().empty())
            return id;
    }
    return 0;
}

TEST(CraftAndEquipE2e, TenDrawsThenTheBookEquipsADrawnSkillThatTheBattleOffers) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json",
                  SaveFixtures::With("player/returning.json", {{"Hp", 300}, {"Mp", 300}, {"Speed", 30}, {"Bluemana", 1000},
                                                               {"Redmana", 0}, {"gender", 0}}));
    // Only the normal attack is owned: whatever active skill the book shows later was drawn here.
    run.WriteFile("VornStoryPlayerMtr.json", SaveFixtures::Text("inventory/fire-over-crystals.json"));
    GameSession session(run, {"--seed", "8"});
    for (const char* line : {"tap title/enter", "wait 2", "tap home/crafting", "wait 2", "tap craft/skip",
                             "tap craft/mat-1204", "tap craft/slot-b", "tap craft/mat-1302", "tap craft/draw10",
                             "wait 3"})
        session.Send(line);
    auto summary = session.Dump();
    ASSERT_TRUE(summary) << session.Finish() << session.err;
    auto shown = Controls(*summary);
    ASSERT_TRUE(shown.count("craft/summary")) << "the run drew at once and lists its results";
    for (int row = 1; row <= 10; ++row) EXPECT_TRUE(shown.count("craft/summary-" + std::to_string(row))) << row;

    for (const char* line : {"tap craft/summary_close", "tap craft/home", "wait 2", "tap home/book", "wait 2"})
        session.Send(line);
    auto book = session.Dump();
    ASSERT_TRUE(book) << session.Finish() << session.err;
    const int drawn = FirstOwnedActive(*book);
    ASSERT_NE(drawn, 0) << "ten draws of fire over crystals give at least one active skill with this seed";
    const std::string name = Controls(*book)["book/entry-" + std::to_string(drawn)]["text"].get<std::string>();
    for (std::string line : {"tap book/entry-" + std::to_string(drawn), std::string("tap book/equip"),
                             std::string("tap book/home"), std::string("wait 2"), std::string("tap home/explore"),
                             std::string("wait 2"), std::string("tap map/place-0"), std::string("tap map/explore-0"),
                             std::string("wait 3")})
        session.Send(line);
    auto battle = session.Dump();
    ASSERT_TRUE(battle) << session.Finish() << session.err;
    const std::string button = Controls(*battle)["battle/skill1"]["text"].get<std::string>();
    EXPECT_EQ(button.rfind(name.substr(0, name.find('\n')), 0), 0u) << button << " / " << name;
    EXPECT_EQ(session.Finish(), 0) << session.err;
    EXPECT_NE(run.File("VornStoryPlayerMtr.json").find(R"({"Skill01":)" + std::to_string(drawn) + ","), std::string::npos);
}

}  // namespace
