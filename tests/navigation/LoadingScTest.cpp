#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleView.h"
#include "battle/Player_battleScene.h"
#include "battle/TestDialogueTips.h"
#include "content/EnemyCreate.h"
#include "content/GameContent.h"
#include "engine/Control.h"
#include "engine/Engine.h"
#include "navigation/LoadingSc.h"
#include "records/PlayerSys.h"
#include "screens/CommonParts.h"
#include "support/TestEngine.h"

namespace {

// Where the loader sends the player leaving a battle screen, and whether it shows its panel.
struct GateCase {
    const char* name;
    bool bossRun;
    int gevent;
    int felledHardId;  // the difficulty of the enemy the run felled, 0 for none
    int expectedScreen;
    bool panelShown;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

constexpr int kAsked = 2;
constexpr int kStory = LoadingSc::kStoryScreen;

class LoadingScEndTravel : public ::testing::TestWithParam<GateCase> {};

TEST_P(LoadingScEndTravel, SendsTheStoryOnOnlyWhileAChapterWaits) {
    const GateCase& c = GetParam();
    TestEngine t;
    const GameContent content;
    EnemyCreate felled;
    felled.HardId = c.felledHardId;
    int opened = -1;
    for (int screen : {kStory, kAsked})
        t.engine.RegisterScene(screen, [&opened, screen](engine::Scene&) { opened = screen; });
    auto& player = t.engine.KeepAlive(std::make_unique<PlayerSys>());
    t.engine.RegisterScene(3, [&](engine::Scene& scene) {
        auto& combatant = scene.Add<Player_battleScene>();
        auto& log = scene.Add<TestDialogueTips>();
        auto& battle = scene.Add<BattleManager>(content);
        const BattleView view = BattleView::BindPlain(scene);
        battle.SetView(view);
        combatant.SetView(view);
        log.SetView(view);
        battle.boss_run = c.bossRun;
        battle.enemy.Soul = &felled;
        battle.enemyCurrentHp = c.felledHardId != 0 ? 0.0f : 500.0f;
        CommonParts::AddLoader(scene, false);
    });
    t.engine.OpenScene(3);
    t.Frame();
    player.Gevent = c.gevent;

    t.engine.Find<LoadingSc>()->EndTravel(kAsked);
    EXPECT_EQ(t.engine.CurrentScene()->Root().Find("loading/panel")->Visible(), c.panelShown);
    t.Run(2);
    EXPECT_EQ(opened, c.expectedScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, LoadingScEndTravel,
    ::testing::Values(GateCase{"AnExplorationGoesWhereAsked", false, 3, 0, kAsked, false},
                      GateCase{"TheLostOpeningFightTellsItsStory", true, 0, 0, kStory, true},
                      GateCase{"ALostCycleBossTellsItsStory", true, 3, 0, kStory, true},
                      GateCase{"AFelledCycleBossTellsItsStory", true, 4, 10, kStory, true},
                      GateCase{"TheLostFinalBossGoesWhereAsked", true, 7, 0, kAsked, false},
                      // Mended: the last cycle stands at stage 7 before its boss falls, so the ending
                      // would never play if only a stage below 7 led to the story screen.
                      GateCase{"TheFelledFinalBossTellsTheEnding", true, 7, 12, kStory, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the way in from the start screen (or a control elsewhere) leads for a record.
struct StartCase {
    const char* name;
    bool startScreen;
    int gevent, timeline, pending;
    int expectedScreen;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class LoadingScGosecne : public ::testing::TestWithParam<StartCase> {};

TEST_P(LoadingScGosecne, SendsANewPlayerAndADueChapterToTheStoryScreen) {
    const StartCase& c = GetParam();
    TestEngine t;
    int opened = -1;
    for (int screen : {kStory, kAsked})
        t.engine.RegisterScene(screen, [&opened, screen](engine::Scene&) { opened = screen; });
    auto& player = t.engine.KeepAlive(std::make_unique<PlayerSys>());
    t.engine.RegisterScene(0, [&c](engine::Scene& scene) { CommonParts::AddLoader(scene, c.startScreen); });
    t.engine.OpenScene(0);
    t.Frame();
    player.Gevent = c.gevent;
    player.Timeline = c.timeline;
    player.PendingStory = c.pending;

    t.engine.Find<LoadingSc>()->Gosecne(kAsked);
    t.Run(2);
    EXPECT_EQ(opened, c.expectedScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, LoadingScGosecne,
    ::testing::Values(StartCase{"NewGame", true, 0, 0, 0, kStory},
                      StartCase{"NewGameAfterTheOpeningFight", true, 0, 15, 1, kStory},
                      StartCase{"FirstBossFelled", true, 2, 15, 1, kStory},
                      StartCase{"SecondBossFelledBeforeTheMarkerWasSaved", true, 4, 15, 0, kStory},
                      StartCase{"ThirdBossFelled", true, 6, 15, 1, kStory},
                      StartCase{"CycleBossLost", true, 3, 15, 1, kStory},
                      StartCase{"FinalBossFelled", true, 7, 15, 1, kStory},
                      StartCase{"BossWaiting", true, 3, 15, 0, kAsked},
                      StartCase{"LastCycleAtTheBossPeriod", true, 7, 15, 0, kAsked},
                      StartCase{"MidCycle", true, 5, 7, 0, kAsked},
                      StartCase{"MarkerOutsideTheBossPeriod", true, 3, 7, 1, kAsked},
                      StartCase{"EvenStageOutsideTheBossPeriod", true, 4, 7, 0, kAsked},
                      StartCase{"NewGameOffTheStartScreen", false, 0, 0, 0, kAsked},
                      StartCase{"ChapterDueOffTheStartScreen", false, 2, 15, 1, kAsked}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
