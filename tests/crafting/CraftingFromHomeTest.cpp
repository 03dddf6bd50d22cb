#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "engine/Json.h"
#include "engine/PointerInput.h"
#include "engine/ScriptRunner.h"
#include "navigation/LoadingSc.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "records/RecordTexts.h"
#include "screens/GameContext.h"
#include "screens/Screens.h"
#include "support/BattleScreenHost.h"
#include "support/SaveFixtures.h"
#include "support/TestEngine.h"

namespace {

// The whole game's screens on the shipped content, driven through the automation interface as the
// headless binary drives them, with the draws laid out so the run's results are known.
class WholeGame {
public:
    WholeGame() {
        t.WriteFile(PlayerSys::kFileName, SaveFixtures::With("player/returning.json",
                                                             {{"Bluemana", 1000}, {"Redmana", 0}, {"gender", 0}, {"Tips", 0}}));
        t.WriteFile(Player_materials::kFileName,
                    RecordTexts::Inventory({{"M1000", 1}, {"M1204", 12}, {"M1302", 14}}));
        Screens::RegisterAll(context_);
        t.engine.OpenScene(0);
        t.Frame();
    }

    // Runs script lines; the first failure ends the test.
    void Script(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            std::ostringstream out;
            const std::optional<std::string> error = runner_.Run(line, out);
            ASSERT_FALSE(error) << line << ": " << *error;
            last = out.str();
        }
    }
    // The screen as `dump` shows it: the number and each shown control's text by id.
    std::map<std::string, std::string> Dump(int& screen) {
        Script({"dump"});
        std::optional<engine::JsonObject> dump = engine::Json::Parse(last.substr(0, last.find('\n')));
        if (!dump) throw std::logic_error("dump is not JSON: " + last);
        screen = engine::Json::ReadInt(*dump, "screen");
        std::map<std::string, std::string> shown;
        for (const auto& control : (*dump)["controls"]) shown[control["id"]] = control["text"];
        return shown;
    }

    TestEngine t;
    std::string last;

private:
    GameContext context_{t.engine, BattleScreenHost::Content()};
    engine::PointerInput pointer_{t.engine};
    engine::ScriptRunner runner_{t.engine, pointer_,
                                 [](const std::vector<engine::Control*>&, const std::string&) { return false; }};
};

TEST(CraftingFromHome, APlayerWithMaterialsDrawsTenSeesTheSummaryAndGoesHome) {
    WholeGame game;
    // The home screen draws its first line of speech and its first bubble's wait (both ranges hold 5 and 9).
    game.t.random.PushInt(5);
    game.t.random.PushInt(9);
    game.Script({"tap title/enter", "wait 2"});
    int screen = -1;
    game.Dump(screen);
    ASSERT_EQ(screen, 2);
    game.Script({"tap home/crafting", "wait 2", "expect craft/mat-1204 火元素R5", "expect craft/mat-1302 大塊結晶體R3",
                 "expect craft/mat-1200 ???", "tap craft/mat-1204", "tap craft/slot-b", "tap craft/mat-1302"});
    // Fire R5 over a crystal R3, sum 8: tier 4 then 3, 2 and 1 in turn, from fire and the passive pool.
    const int rolls[] = {0, 40, 70, 89};
    for (int draw = 0; draw < 10; ++draw) {
        game.t.random.PushInt(rolls[draw % 4]);
        game.t.random.PushInt(draw % 2);
        game.t.random.PushLowest();
    }
    game.Script({"tap craft/draw10"});
    for (int draw = 1; draw < 10; ++draw) game.Script({"wait 0.6", "tap craft/continue"});
    game.Script({"wait 1.6", "expect craft/result_count 第 10 / 10 次", "tap craft/continue",
                 "expect craft/summary_title 十次合成結果"});

    std::map<std::string, std::string> shown = game.Dump(screen);
    EXPECT_EQ(screen, 4);
    // The first draw: tier 4 from the passive pool, its lowest record, new to the player.
    EXPECT_EQ(shown["craft/summary-1"], BattleScreenHost::Content().FindSkill(1002)->Magicname);
    EXPECT_EQ(shown["craft/summary-1_note"], "<color=#FFD479>新魔法！</color>");
    // The second: tier 3 of fire, index 6.
    EXPECT_EQ(shown["craft/summary-2"], BattleScreenHost::Content().FindSkill(1015)->Magicname);
    for (int row = 1; row <= 10; ++row) EXPECT_EQ(shown.count("craft/summary-" + std::to_string(row)), 1u) << row;

    game.t.random.PushInt(5);  // home again: its first line and first bubble's wait
    game.t.random.PushInt(9);
    game.Script({"tap craft/summary_close", "tap craft/home", "wait 2"});
    game.Dump(screen);
    EXPECT_EQ(screen, 2);
    const std::string inventory = game.t.ReadFile(Player_materials::kFileName);
    EXPECT_NE(inventory.find(R"("M1204":2,)"), std::string::npos) << inventory;
    EXPECT_NE(inventory.find(R"("M1302":4,)"), std::string::npos) << inventory;
    EXPECT_NE(inventory.find(R"("M1002":1,)"), std::string::npos) << inventory;
}

}  // namespace
