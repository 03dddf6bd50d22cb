/*
 * Checks the tips that a long press opens, in two ways. A table of cases runs whole scripts
 * through GameRun, one per control, while a separate test steps through a live GameSession to see
 * what a long press leaves untouched. Both start from the same player and skill records, written
 * to the data folder before the game starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "e2e/GameSession.h"

namespace {

using BattlePlay::Controls;

// The last test relies on Mp being 70: it expects "70 / 70" in battle until the skill is cast.
const char* const kPlayer =
    R"({"name":"艾琳","RebirthTime":1,"Hp":120,"Mp":70,"Stamina":15,"Speed":12,"Power":14,"Luk":9,)"
    R"("Bluemana":1500,"Redmana":5,"gender":1,"Gevent":1,"Timeline":3,"Tips":1})";
// An active skill without element in the first slot, a passive one in the second, the third empty.
const char* const kSkills = R"({"Skill01":1003,"Skill02":1100,"Skill03":0,"M1000":1,"M1003":1,"M1100":1})";

// Each path extends an earlier one, and strings in one file are initialised from top to bottom, so
// a path must stay below the one it builds on. kMap, for example, is the two lines of kHome
// followed by two more.
const std::string kHome = "tap title/enter\nwait 2\n";
const std::string kMap = kHome + "tap home/explore\nwait 2\n";
const std::string kPlace = kMap + "tap map/place-0\nwait 0.3\n";     // the snow mountain: water enemies first
const std::string kBattle = kPlace + "tap map/explore-0\nwait 2.5\n";  // the frost rabbit, a water enemy
const std::string kCrafting = kHome + "tap home/crafting\nwait 2\ntap craft/skip\n";
const std::string kBook = kHome + "tap home/book\nwait 2\n";

struct TipCase {
    // Becomes the last part of the test's name, so it must be unique and consist of ASCII letters
    // and digits.
    const char* name;
    std::string reach;   // the script up to the screen holding the control
    const char* control;
    const char* title;   // the tip's title the long press shows
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TipCase& c, std::ostream* os) { *os << c.name; }

class HelpTipE2e : public ::testing::TestWithParam<TipCase> {};

// The script expects the same title twice, before and after the closing tap. The first check must
// pass and the second must fail, so a run that ends without an error means the tip stayed open.
TEST_P(HelpTipE2e, ALongPressShowsTheControlsTipAndTheNextTapClosesIt) {
    const TipCase& c = GetParam();
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", kPlayer);
    run.WriteFile("VornStoryPlayerMtr.json", kSkills);
    const std::string script = c.reach + "hold " + c.control + "\nexpect help/title " + c.title +
                               "\ntap help/shade\nexpect help/title " + c.title + "\n";
    const auto lines = std::count(script.begin(), script.end(), '\n');
    const int status = run.Run(script, {"--seed", "5", "--clock", "2026-01-02T10:00:00"});
    // Only the last line may fail, and only because the tap closed the tip.
    ASSERT_EQ(status, 1) << "the tip never closed";
    // The whole error text is compared, so a failure on an earlier line, which would carry a
    // smaller number, is not taken for the expected one.
    EXPECT_EQ(run.err, "script line " + std::to_string(lines) + ": control help/title is hidden\n");
}

// The function at the end supplies the name suffix, so a single case can be picked by name, such
// as HomeBlueMana, instead of by its index.
INSTANTIATE_TEST_SUITE_P(
    Controls, HelpTipE2e,
    ::testing::Values(TipCase{"HomeBlueMana", kHome, "home/bluemana_chip", "瑪娜"},
                      TipCase{"HomeRedCrystal", kHome, "home/redmana_chip", "紅晶"},
                      TipCase{"MapStatusBlueManaAmount", kMap, "status/bluemana", "瑪娜"},
                      TipCase{"MapStatusRedCrystalIcon", kMap, "status/redmana_icon", "紅晶"},
                      TipCase{"PlacePanelEnemyElement", kPlace, "map/explore-0", "水屬性敵人"},
                      TipCase{"BattleEnemyElement", kBattle, "battle/enemy", "水屬性敵人"},
                      TipCase{"BattleSkillCost", kBattle, "battle/skill1", "技能的MP消耗"},
                      TipCase{"BattlePassiveSlot", kBattle, "battle/skill2", "被動技能"},
                      TipCase{"BattleEmptySlot", kBattle, "battle/skill3", "空的技能欄"},
                      TipCase{"CraftingBlueMana", kCrafting, "status/bluemana_chip", "瑪娜"},
                      TipCase{"CraftingFireMaterials", kCrafting, "craft/row-icon-1200", "火屬性技能"},
                      TipCase{"BookRedCrystal", kBook, "status/redmana_chip", "紅晶"},
                      TipCase{"BookSkillElement", kBook, "book/entry-1003", "無屬性技能"}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

// Goes on in one session from the map into a battle, dumping after each gesture. The drag starts
// and ends at 110 400, which makes it a tap at a chosen point.
TEST(HelpTipE2e, ALongPressNeverActsAndTheClosingTapIsSpentOnTheTip) {
    GameRun run;
    run.WriteFile("VornStoryPlayerSys.json", kPlayer);
    run.WriteFile("VornStoryPlayerMtr.json", kSkills);
    GameSession session(run, {"--seed", "5", "--clock", "2026-01-02T10:00:00"});
    for (const char* line : {"tap title/enter", "wait 2", "tap home/explore", "wait 2", "tap map/place-0", "wait 0.3",
                             "hold map/explore-0", "wait 1"})
        session.Send(line);
    auto held = session.Dump();
    ASSERT_TRUE(held) << session.Finish() << session.err;
    auto shown = Controls(*held);
    // The tip and the map must be there together, with no battle panel: the press opened the tip
    // but did not set off the button under it.
    EXPECT_TRUE(shown.count("help/card"));
    EXPECT_TRUE(shown.count("map/view")) << "the exploration did not start";
    EXPECT_FALSE(shown.count("battle/panel"));

    // The closing tap lands where the exploration button lies, and still only closes the tip.
    session.Send("drag help/shade 110 400 110 400");
    auto closed = session.Dump();
    ASSERT_TRUE(closed) << session.Finish() << session.err;
    shown = Controls(*closed);
    EXPECT_FALSE(shown.count("help/card"));
    EXPECT_FALSE(shown.count("battle/panel"));

    // In battle: holding the skill spends no MP and casts nothing; a tap then casts it.
    for (const char* line : {"tap map/explore-0", "wait 2.5", "hold battle/skill1", "tap help/shade"}) session.Send(line);
    auto fight = session.Dump();
    ASSERT_TRUE(fight) << session.Finish() << session.err;
    shown = Controls(*fight);
    EXPECT_EQ(shown["battle/player_mp"]["text"].get<std::string>(), "70 / 70");
    // Checked before the tap, so that unchanged MP afterwards cannot be put down to a disabled
    // button.
    ASSERT_TRUE(shown["battle/skill1"]["interactable"].get<bool>());
    session.Send("tap battle/skill1");
    session.Send("wait 1");
    auto cast = session.Dump();
    ASSERT_TRUE(cast) << session.Finish() << session.err;
    // Only a change from the full value is required; the skill's exact cost is not fixed here.
    EXPECT_NE(Controls(*cast)["battle/player_mp"]["text"].get<std::string>(), "70 / 70") << "the tap casts the skill";
    EXPECT_EQ(session.Finish(), 0) << session.err;
}

}  // namespace
