#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"
#include "support/SaveFixtures.h"

namespace {

using BattlePlay::Controls;

// Binary mode keeps the picture's bytes as they are. A file that cannot be opened gives an empty
// string, which the size check in the screenshot helper reports.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WorldMapE2e, FromHomeDragTheMapOpenTheSnowMountainAndRunItsFirstTemplate) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", SaveFixtures::Text("player/fresh-character.json"));
    GameSession session(run, {"--seed", "11", "--clock", "2026-01-02T10:00:00"});
    // The screen as a picture, once the game has drawn it (a dump waits for the commands before it).
    const auto shot = [&](const char* name) {
        const auto file = run.folder / name;
        session.Send("screenshot " + file.string());
        session.Dump();
        std::string png = Bytes(file);
        EXPECT_GT(png.size(), 1000u) << name;
        return png;
    };
    session.Send("tap title/enter");
    session.Send("wait 2");
    session.Send("tap home/explore");
    session.Send("wait 2");
    auto map = session.Dump();
    ASSERT_TRUE(map) << session.Finish() << session.err;
    EXPECT_EQ((*map)["screen"], 3);
    auto shown = Controls(*map);
    EXPECT_TRUE(shown.count("map/back"));
    EXPECT_FALSE(shown.count("map/boss-1")) << "no boss before the boss period";
    EXPECT_FALSE(shown.count("map/panel"));

    const std::string start = shot("start.png");
    session.Send("drag map/area 100 250 600 250");  // five units: beyond the box, back to the start
    EXPECT_EQ(shot("snapped.png"), start);
    session.Send("drag map/area 200 150 400 400");  // down and to the right, towards the snow mountain
    EXPECT_NE(shot("dragged.png"), start);

    session.Send("tap map/place-0");
    auto panel = session.Dump();
    ASSERT_TRUE(panel) << session.Finish() << session.err;
    shown = Controls(*panel);
    EXPECT_EQ(shown["map/title"]["text"], "雪山");
    // A new character against the first hare: an easy fight.
    EXPECT_EQ(shown["map/explore-0"]["text"], "<color=#C8D2EA>難度 1</color>　<color=#7CE08A>輕鬆</color>\n霜兔");
    EXPECT_TRUE(shown.count("map/explore-0_element"));
    EXPECT_TRUE(shown.count("map/explore-3"));
    session.Send("tap map/explore-0");

    auto result = BattlePlay::FightToTheResult(session);
    ASSERT_TRUE(result) << session.Finish() << session.err;
    shown = Controls(*result);
    EXPECT_FALSE(shown.count("map/view"));
    EXPECT_EQ(shown["battle/result_text"]["text"].get<std::string>().rfind("探索結束。", 0), 0u);
    ASSERT_EQ(session.Finish(), 0) << session.err;
    const std::string log = run.File("vornstory.log");
    EXPECT_NE(log.find("click0"), std::string::npos);
    EXPECT_EQ(log.find("animator: no"), std::string::npos) << log;
    EXPECT_EQ(log.find("picture "), std::string::npos) << log;
}

}  // namespace
