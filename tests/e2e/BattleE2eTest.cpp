#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <regex>
#include <string>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"
#include "support/SaveFixtures.h"
#include "engine/Json.h"

namespace {

using BattlePlay::Controls;
using BattlePlay::FightToTheResult;

// A character just out of the opening story, with level-one rolls, at the first period.
const std::string kFreshCharacter = SaveFixtures::Text("player/fresh-character.json");

// The loot names in material order: 1200..1229, then the crystals 1300..1304.
const std::array<const char*, 35> kMaterialNames{
    "火元素R1", "火元素R2", "火元素R3", "火元素R4", "火元素R5", "水元素R1", "水元素R2", "水元素R3", "水元素R4",
    "水元素R5", "風元素R1", "風元素R2", "風元素R3", "風元素R4", "風元素R5", "土元素R1", "土元素R2", "土元素R3",
    "土元素R4", "土元素R5", "光元素R1", "光元素R2", "光元素R3", "光元素R4", "光元素R5", "暗元素R1", "暗元素R2",
    "暗元素R3", "暗元素R4", "暗元素R5", "脆弱結晶R1", "結晶塊R2", "大塊結晶體R3", "堅韌結晶R4", "彩虹結晶R5"};

// The numbers jump after the 30 elements: index 29 gives 1229, index 30 gives 1300 and index 34
// gives 1304. The order of kMaterialNames must match this.
int MaterialNumber(std::size_t index) {
    const int i = static_cast<int>(index);
    return i < 30 ? 1200 + i : 1300 + (i - 30);
}

// Text that does not parse gives -1, which differs from every amount expected here, even from 0.
int ReadInt(const std::string& json, const char* key) {
    auto parsed = engine::Json::Parse(json);
    return parsed ? engine::Json::ReadInt(*parsed, key) : -1;
}

// What the result text reports: the run's mana, its luck bonus and the material tally by name.
struct Harvest {
    // The -1 stays when the mana line is not found, so a changed text is told apart from a run
    // that earned nothing.
    int mana = -1, bonus = -1;
    std::map<std::string, int> materials;
};

// Reads mana and materials independently, so a text without the material heading still gives its
// mana and an empty tally.
Harvest ReadHarvest(const std::string& text) {
    Harvest harvest;
    std::smatch m;
    // A line reading 瑪娜：120</color>(15) gives mana 120 and bonus 15. The closing tag is part of
    // the pattern and must stand before the bracket.
    if (std::regex_search(text, m, std::regex(R"(瑪娜：(\d+)</color>\((\d+)\))"))) {
        harvest.mana = std::stoi(m[1]);
        harvest.bonus = std::stoi(m[2]);
    }
    const std::string heading = "《獲得素材》</color>\n";
    const auto list = text.find(heading);
    if (list == std::string::npos) return harvest;
    // Cutting at the end of the heading keeps the mana figures, which also stand before brackets,
    // out of the material search.
    const std::string rest = text.substr(list + heading.size());
    // A name is a run without spaces or brackets, then its count in brackets and a space.
    // "火元素R1(2) 水元素R1(1) " gives two entries; without the last space the second would be lost.
    const std::regex entry(R"(\s*([^\s()]+)\((\d+)\) )");
    for (std::sregex_iterator it(rest.begin(), rest.end(), entry), end; it != end; ++it)
        harvest.materials[(*it)[1]] = std::stoi((*it)[2]);
    return harvest;
}

// Follows one complete run, from choosing the region to the return home. The checks on the files
// come after the game has ended, when nothing can write to them any more.
TEST(BattleE2e, FreshCharacterExploresAnEasyRegionAndTheFilesKeepTheHarvest) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", kFreshCharacter);
    // Seed and clock are fixed so that the fight and its loot do not vary from one test run to the
    // next.
    GameSession session(run, {"--seed", "20260102", "--clock", "2026-01-02T10:00:00"});
    session.Send("tap title/enter");
    session.Send("wait 2");
    session.Send("tap home/explore");
    session.Send("wait 2");
    auto chooser = session.Dump();
    ASSERT_TRUE(chooser) << session.Finish() << session.err;
    EXPECT_EQ((*chooser)["screen"], 3);
    session.Send("tap map/place-0");
    auto panel = session.Dump();
    ASSERT_TRUE(panel) << session.Finish() << session.err;
    auto entries = Controls(*panel);
    ASSERT_TRUE(entries.count("map/explore-0"));
    EXPECT_NE(entries["map/explore-0"]["text"].get<std::string>().find("難度 1"), std::string::npos)
        << "the first snow-mountain entry is a HardId 1 region";
    session.Send("tap map/explore-0");

    // The returned dump is the one with the result panel open, so text and controls below come
    // from the same moment.
    auto result = FightToTheResult(session);
    ASSERT_TRUE(result) << session.Finish() << session.err;
    session.Send("screenshot " + (run.folder / "result.png").string());
    auto shown = Controls(*result);
    EXPECT_FALSE(shown.count("map/view")) << "the map is put away while a run is on";
    const std::string text = shown["battle/result_text"]["text"].get<std::string>();
    const Harvest harvest = ReadHarvest(text);
    ASSERT_GE(harvest.mana, 0) << text;
    EXPECT_GT(harvest.mana, 0) << "a fresh character beats at least the first frost hare";
    EXPECT_FALSE(harvest.materials.empty()) << text;

    // Leaves without the advert, so only the plain mana and its bonus may reach the save.
    session.Send("tap battle/normal_but");
    session.Send("wait 2");
    auto home = session.Dump();
    ASSERT_TRUE(home) << session.Finish() << session.err;
    EXPECT_EQ((*home)["screen"], 2);
    ASSERT_EQ(session.Finish(), 0) << session.err;

    const std::string player = run.File("VornStoryPlayerSys.json");
    // With 120(15) on the panel the file must hold 500 + 120 + 15 = 635.
    EXPECT_EQ(ReadInt(player, "Bluemana"), 500 + harvest.mana + harvest.bonus) << player;
    EXPECT_EQ(ReadInt(player, "Timeline"), 1) << player;
    const std::string inventory = run.File("VornStoryPlayerMtr.json");
    // Goes through all 35 materials and not just those listed. The run began without an inventory
    // file, so a material missing from the tally must be 0, and an unreported gain fails as well
    // as a lost one.
    for (std::size_t i = 0; i < kMaterialNames.size(); ++i) {
        const auto tally = harvest.materials.find(kMaterialNames[i]);
        const std::string key = "M" + std::to_string(MaterialNumber(i));
        EXPECT_EQ(ReadInt(inventory, key.c_str()), tally == harvest.materials.end() ? 0 : tally->second) << key;
    }
    // Every state the rules played and every picture the screen drew was there.
    const std::string log = run.File("vornstory.log");
    EXPECT_EQ(log.find("animator: no"), std::string::npos) << log;
    EXPECT_EQ(log.find("picture "), std::string::npos) << log;
}

}  // namespace
