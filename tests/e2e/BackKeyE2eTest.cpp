#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e/BattlePlay.h"
#include "e2e/GameRun.h"
#include "engine/Json.h"

namespace {

using BattlePlay::Controls;

// A returning player in January, past the opening chapter, who has seen the home screen's
// first-time tip, or at the first period without having seen it.
std::string Player(bool sawTheTip = true) {
    // Only the last two fields differ between the two players. With Timeline and Tips both 0 the
    // home screen opens its first-time tip, which HomeFirstTipStays needs and the other home cases
    // must not meet.
    return R"({"name":"艾琳","RebirthTime":1,"Hp":120,"Mp":70,"Stamina":15,"Speed":12,"Power":14,"Luk":9,)"
           R"("Bluemana":1500,"Redmana":5,"gender":1,"Gevent":1,)" +
           std::string(sawTheTip ? R"("Timeline":3,"Tips":1})" : R"("Timeline":0,"Tips":0})");
}
// Materials for draws of fire over crystals.
const std::string kMaterials = R"({"Skill01":0,"Skill02":0,"Skill03":0,"M1000":1,"M1204":12,"M1302":14})";

const std::string kHome = "tap title/enter\nwait 2\n";
const std::string kMap = kHome + "tap home/explore\nwait 2\n";
const std::string kRun = kMap + "tap map/place-3\ntap map/explore-0\nwait 2.5\n";
const std::string kCreation = kHome + "tap story/skip\ntap story/skip_yes\nwait 0.5\n";
// The tap on slot b between the two materials directs the second one there.
const std::string kAltar = kHome + "tap home/crafting\nwait 2\n"
                                   "tap craft/mat-1204\ntap craft/slot-b\ntap craft/mat-1302\n";

// A screen with what lies open on it, the back key, and what is on the screen after.
struct BackCase {
    // Also the test's name in the suite, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    std::string player;     // the saved record; empty for a new game
    std::string before;     // the script that opens the screen and its panel
    // 0 is the title, 1 the story and character creation, 2 home, 3 the map and its battles, 4
    // crafting.
    int screen;             // the screen shown two seconds after the press
    // Ids that must be present in the dump, and ids that must be absent from it.
    std::vector<std::string> shown, hidden;
    std::string after = {};  // expect lines run after the press
    // Left empty, no inventory file is written.
    std::string inventory = {};
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BackKeyE2e : public ::testing::TestWithParam<BackCase> {};

// The two seconds after the press leave time for a change of screen, so the dump shows where the
// game settled and not a loading panel. A failed expect line in the script ends the run with a
// code other than 0, so it is caught together with the run itself.
TEST_P(BackKeyE2e, DoesWhatThePlayerExpects) {
    const BackCase& c = GetParam();
    GameRun run;
    if (!c.player.empty()) run.WriteFile("VornStoryPlayerSys.json", c.player);
    if (!c.inventory.empty()) run.WriteFile("VornStoryPlayerMtr.json", c.inventory);
    ASSERT_EQ(run.Run(c.before + "key back\nwait 2\ndump\n" + c.after, {"--seed", "3"}), 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    // The search starts at the last character but one to step over the closing line break. For
    // "A\nB\n", of size 4, it starts at index 2 and finds index 1, so the dump begins at index 2.
    // With a single line nothing is found and the text is taken from 0.
    const auto start = run.out.rfind('\n', run.out.size() - 2);  // the last line is the dump
    auto dump = engine::Json::Parse(run.out.substr(start == std::string::npos ? 0 : start + 1));
    ASSERT_TRUE(dump) << run.out;
    EXPECT_EQ((*dump)["screen"].get<int>(), c.screen);
    auto controls = Controls(*dump);
    for (const std::string& id : c.shown) EXPECT_TRUE(controls.count(id)) << id << " is shown";
    for (const std::string& id : c.hidden) EXPECT_FALSE(controls.count(id)) << id << " is closed";
}

// Where the script already ends in a back press, as in TitlesQuestionClosesOnBackAgain, the press
// under test is the second. Where the key must do nothing, the open panel stands among the shown
// ids and the screen number is unchanged. The notice case saves a record cut off in the middle,
// which makes the game start with a notice over the title. Crafting cases pass an empty script
// before the inventory because the fields are filled in order.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyE2e,
    ::testing::Values(
        BackCase{"TitleAsksWhetherToLeave", "", "wait 0.2\n", 0, {"title/quit_text", "title/quit_yes", "title/quit_no"}, {}},
        BackCase{"TitlesQuestionClosesOnBackAgain", "", "key back\n", 0, {"title/enter"}, {"title/quit"}},
        BackCase{"TitlesQuestionAsksAgainAfterCancel", "", "key back\ntap title/quit_no\n", 0, {"title/quit"}, {}},
        BackCase{"TitleSettingsClose", "", "tap title/settings\n", 0, {"title/enter"},
                 {"title/settings_panel", "title/quit"}},
        BackCase{"NoticeClosesBeforeTheTitleAsks", "{\"name\":\"艾琳\",\"Hp\":12", "wait 0.2\n", 0, {"title/enter"},
                 {"notice/panel", "title/quit"}},
        BackCase{"StoryIsNotSkipped", "", kHome, 1, {"story/skip"}, {"create/panel"}},
        BackCase{"NameQuestionAnswersNo", "", kCreation + "type create/name 試煉者\ntap create/name_ok\nwait 0.2\n", 1,
                 {"create/panel", "create/name_ok"}, {"create/confirm"}},
        BackCase{"CharacterCreationStays", "", kCreation, 1, {"create/panel", "create/done"}, {}},
        BackCase{"HomeGoesToTheTitle", Player(), kHome, 0, {"title/enter"}, {"title/quit"}},
        BackCase{"HomeHelpTipClosesFirst", Player(), kHome + "hold home/redmana_chip\n", 2, {"home/bar"},
                 {"help/card"}},
        BackCase{"HomeTrainingCloses", Player(), kHome + "tap home/training\n", 2, {"home/bar"}, {"train/panel"}},
        BackCase{"HomeSoulsClose", Player(), kHome + "tap home/souls\n", 2, {"home/bar"}, {"soul/panel"}},
        BackCase{"HomeSkipQuestionCancels", Player(), kHome + "tap home/jumptime\n", 2, {"home/bar"},
                 {"home/jumptime_dialog"}, "expect home/time 1月\\n下旬\n"},
        BackCase{"HomeFirstTipStays", Player(false), kHome, 2, {"home/tip"}, {}},
        BackCase{"HomeAdvertClosesFirst", Player(), kHome + "wait 1\ntap home/ad_mana\nwait 0.2\n", 2, {"home/bar"},
                 {"ad/card"}},
        BackCase{"MapGoesHome", Player(), kMap, 2, {"home/bar"}, {}},
        BackCase{"MapPlaceClosesToTheMap", Player(), kMap + "tap map/place-0\n", 3, {"map/back"}, {"map/panel"}},
        BackCase{"MapTowerCloses", Player(), kMap + "tap map/groundtower\nwait 0.2\n", 3, {"map/back"},
                 {"tower/panel"}},
        BackCase{"RunIsNeverLeft", Player(), kRun, 3, {"battle/panel", "battle/endtravel"}, {"battle/result"}},
        BackCase{"ResultLeavesHome", Player(), kRun + "tap battle/endtravel\nwait 1\n", 2, {"home/bar"}, {}},
        BackCase{"CraftingGoesHome", Player(), kHome + "tap home/crafting\nwait 2\n", 2, {"home/bar"}, {}},
        BackCase{"CraftingRatesClose", Player(), kAltar + "tap craft/rates\n", 4, {"craft/home"},
                 {"craft/rates_panel"}, "", kMaterials},
        BackCase{"CraftingDrawAnimationStays", Player(), kAltar + "tap craft/draw1\n", 4, {"craft/run"}, {}, "",
                 kMaterials},
        BackCase{"CraftingResultContinues", Player(), kAltar + "tap craft/draw1\nwait 5\n", 4, {"craft/home"},
                 {"craft/run"}, "", kMaterials},
        BackCase{"CraftingSummaryCloses", Player(), kAltar + "tap craft/skip\ntap craft/draw10\nwait 3\n", 4, {"craft/home"},
                 {"craft/run", "craft/summary"}, "", kMaterials},
        BackCase{"SkillBookGoesHome", Player(), kHome + "tap home/book\nwait 2\n", 2, {"home/bar"}, {}}),
    [](const auto& info) { return info.param.name; });

// The dump after the tap is the probe: if the game were still running it would print a line.
TEST(BackKeyE2e, LeavingFromTheTitlesQuestionEndsTheGame) {
    GameRun run;
    ASSERT_EQ(run.Run("key back\ntap title/quit_yes\ndump\n"), 0) << run.err;
    EXPECT_EQ(run.out, "") << "nothing runs after the game has quit";
}

}  // namespace
