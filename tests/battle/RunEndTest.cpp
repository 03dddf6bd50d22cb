#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleTestScene.h"
#include "engine/Animator.h"
#include "engine/Json.h"
#include "engine/NumberText.h"

namespace {

int Saved(const BattleTestScene& scene, const char* key) {
    const auto object = engine::Json::Parse(scene.tester.ReadFile(PlayerSys::kFileName));
    return object ? engine::Json::ReadInt(*object, key) : -1;
}

int LinesWith(const BattleTestScene& scene, const std::string& line) {
    return static_cast<int>(std::count(scene.tester.lines.begin(), scene.tester.lines.end(), line));
}

// Counts how often the rules open the result panel.
class ResultPanelProbe : public engine::Component {
public:
    ResultPanelProbe() {
        Bind("opened", [this] { ++openings; });
    }
    int openings = 0;
};

// Gives the controller a result panel whose every "show" enters a short clip that counts at its
// start and then closes again, so a second "show" counts too.
ResultPanelProbe& WatchResultPanel(BattleTestScene& scene) {
    engine::Scene& screen = *scene.tester.engine.CurrentScene();
    auto& probe = screen.Add<ResultPanelProbe>();
    engine::Animator& animator = *scene.resultAnimator;
    animator.receiver = &probe;
    engine::AnimationClip open;
    open.duration = 0.1f;
    open.events = {{0, "opened"}};
    open.next = "closed";
    animator.AddState("closed", {});
    animator.AddState("open", open);
    animator.AddTransition({"closed", "open", "show", "", true});
    animator.Play("closed");  // the panel's animator opened with the screen, before these states
    return probe;
}

// A run of five battles against one template, settled from period 3 with no luck bonus.
class RunEnd : public ::testing::Test {
protected:
    RunEnd() {
        EnemyCreate foe = scene.foe;
        foe.enemyAttack = 1000;
        templates = {foe};
        m.enemies = &templates;
        m.Theinsideid = 0;
        scene.Face(foe);
        scene.ps->Luk = 0;  // no luck bonus below 5,000 mana
        scene.ps->Stamina = 0;
        scene.ps->Bluemana = 0;
        scene.ps->Timeline = 3;
    }

    BattleTestScene scene;
    BattleManager& m = *scene.manager;
    std::vector<EnemyCreate> templates;
    ResultPanelProbe* panel = &WatchResultPanel(scene);
};

// ---- between battles ----

// From the fall of one foe until the next is set up no one stands there: the bar shows no count.
TEST_F(RunEnd, TheEnemyBarShowsNoCountBetweenBattles) {
    m.CurrentBattle = 1;
    m.MaxbattleSc = 5;
    m.playerCurrentHp = 100;
    m.MultipleHit = 0;
    EXPECT_EQ(m.view.enemyHptext->Text(), "1,000,000 / 1,000,000");
    scene.tester.random.PushFloat(100);   // the fallen foe's mana
    scene.tester.random.PushInt(0);       // no loot
    m.enemyCurrentHp = m.enemy.currentHp = 0;   // a strike fells it
    m.renewBattleState();
    EXPECT_EQ(m.view.enemyHptext->Text(), "");
    EXPECT_FLOAT_EQ(m.view.enemyHpSlider->Value(), 0);
    scene.tester.Run(2.5);   // the next foe is being found
    EXPECT_EQ(m.view.enemyHptext->Text(), "");
    scene.tester.Run(2);
    EXPECT_EQ(m.CurrentBattle, 2);
    EXPECT_EQ(m.view.enemyHptext->Text(), "1,000,000 / 1,000,000");
}

// ---- the player and the enemy fall in the same refresh ----

struct FallCase {
    const char* name;
    int battle;
    int blueAfter;  // 500 gathered before; the last battle adds its enemy's 100
};

class RunEndTogether : public RunEnd, public ::testing::WithParamInterface<FallCase> {};

// The enemy hits for 1,500 and then burns to death in the same turn; the player has 100 HP.
TEST_P(RunEndTogether, SettlesOnceAndStartsNoFurtherBattle) {
    const FallCase& c = GetParam();
    m.CurrentBattle = c.battle;
    m.manaCounting = 500;
    m.playerCurrentHp = 100;
    scene.player->反應施法速度 = 1;
    m.speedRecord = 1000;  // a wrongly started next battle would give the enemy the move at once
    m.enemy.灼燒 = 1;
    m.enemyCurrentHp = m.enemy.currentHp = 50'000;
    m.MultipleHit = 0;  // as the player's last attack left it
    m.素材集合[30] = 1;  // a crystal gathered earlier in the run
    // This turn's attack name and two hit rolls; the last enemy's mana and loot roll; and what a
    // wrongly started next battle would draw, so such a fault shows in the counts below.
    for (int roll : {0, 0, 0, 0}) scene.tester.random.PushInt(roll);
    for (float roll : {1.0f, 1.0f, 100.0f, 1.0f, 1.0f, 100.0f}) scene.tester.random.PushFloat(roll);
    scene.tester.lines.clear();
    m.StartSequence(m.EnemyTurn());
    scene.tester.Run(15);

    EXPECT_EQ(scene.ps->Timeline, 4) << "one period";
    EXPECT_EQ(scene.ps->Bluemana, c.blueAfter) << "the mana is paid once";
    EXPECT_EQ(LinesWith(scene, "SAVE GAME"), 1);
    EXPECT_EQ(Saved(scene, "Timeline"), 4);
    EXPECT_EQ(Saved(scene, "Bluemana"), c.blueAfter);
    EXPECT_EQ(panel->openings, 1);
    EXPECT_EQ(scene.LogCount("受了重傷，探索結束。"), 1);
    EXPECT_EQ(m.獎勵, "脆弱結晶R1(1) ") << "the material list is built once";
    EXPECT_EQ(LinesWith(scene, "StartBattle開始。"), 0) << "no next battle after the fall";
    EXPECT_EQ(m.CurrentBattle, c.battle);
    EXPECT_TRUE(m.end_game_state);
    EXPECT_FLOAT_EQ(m.playerCurrentHp, 0);
}

INSTANTIATE_TEST_SUITE_P(Battles, RunEndTogether,
                         ::testing::Values(FallCase{"SecondOfFive", 2, 500}, FallCase{"FourthOfFive", 4, 500},
                                           FallCase{"LastOfFive", 5, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- ending the run early with the end-exploration control ----

struct EarlyCase {
    const char* name;
    double afterTheAttack;  // seconds from pressing the attack that kills the enemy (it falls at 0.4 s)
    int mana;               // what the settlement counts: 1,000 gathered before, 117 from this enemy
};

class RunEndEarly : public RunEnd, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(RunEndEarly, SettlesWhatWasEarnedExactlyOnce) {
    const EarlyCase& c = GetParam();
    EnemyCreate weak = scene.foe;
    weak.enemyHp = 1;  // any strike fells it
    templates = {weak};
    scene.Face(weak);
    scene.player->反應施法速度 = 1000;  // the next enemy leaves the first move to the player
    m.manaCounting = 1000;
    scene.tester.random.PushFloat(0.85f);  // the strike
    scene.tester.random.PushFloat(117.9f);  // the enemy's mana
    scene.tester.random.PushInt(0);         // no loot
    m.AttackButtonClicked(0);
    scene.tester.Run(c.afterTheAttack);
    scene.tester.lines.clear();
    m.EndTravelEarly();
    scene.tester.Run(10);  // whatever was pending has had its time

    EXPECT_EQ(m.manaCounting, c.mana);
    EXPECT_EQ(scene.ps->Bluemana, c.mana);
    EXPECT_EQ(Saved(scene, "Bluemana"), c.mana);
    EXPECT_EQ(LinesWith(scene, "SAVE GAME"), 1);
    EXPECT_EQ(scene.ps->Timeline, 4);
    EXPECT_EQ(panel->openings, 1);
    const std::string mana = "瑪娜：" + engine::NumberText::Grouped(c.mana) + "</color>(0)";
    EXPECT_NE(m.view.endgameText->Text().find(mana), std::string::npos)
        << m.view.endgameText->Text();
}

INSTANTIATE_TEST_SUITE_P(Moments, RunEndEarly,
                         ::testing::Values(EarlyCase{"BeforeTheKill", 0.2, 1000},
                                           EarlyCase{"JustAfterTheKill", 0.5, 1117},
                                           EarlyCase{"OneSecondAfterTheKill", 1.4, 1117},
                                           EarlyCase{"AsTheNextEnemyIsDue", 2.35, 1117},
                                           EarlyCase{"WhileTheNextEnemyIsSetUp", 3.4, 1117},
                                           EarlyCase{"FacingTheNextEnemy", 6, 1117}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a battle neither side can win ----

struct StallCase {
    const char* name;
    float enemyHp;      // a float of 50,000,000 cannot show the one point every strike takes
    float enemyAttack;  // 0 hurts nobody; 1 takes a point a hit from a player with no stamina
    bool ends;
};

void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }

class RunEndStalled : public RunEnd, public ::testing::WithParamInterface<StallCase> {
protected:
    // Plays as a player who presses the normal attack whenever it is offered, until `turns` turns have
    // been handed out to either side or the run has ended; returns the turns handed out.
    int Play(int turns) {
        int handed = 0;
        for (int step = 0; step < 200'000 && handed < turns && !m.end_game_state; ++step) {
            if (m.view.playerActionButton[0]->Interactable()) m.AttackButtonClicked(0);
            scene.tester.Run(0.1);
            handed += LinesWith(scene, "玩家的回合。") + LinesWith(scene, "敵人的回合。");
            scene.tester.lines.clear();
        }
        return handed;
    }
};

TEST_P(RunEndStalled, EndsTheRunAfterAHundredTurnsInWhichNeitherSideLostHp) {
    const StallCase& c = GetParam();
    EnemyCreate foe = scene.foe;
    foe.enemyHp = c.enemyHp;
    foe.enemyAttack = c.enemyAttack;
    templates = {foe};
    scene.Face(foe);
    scene.player->熟練度魔法威力 = 0;  // every strike does the least there is, one point
    scene.player->反應施法速度 = foe.enemySpeed;  // the two sides take turns
    m.pspeed = foe.enemySpeed;
    m.PlayerMaxMp = m.PlayerCurrentMp = 1'000'000;
    m.playerMaxHp = m.playerCurrentHp = 10'000;
    for (int draw = 0; draw < 2000; ++draw) {
        scene.tester.random.PushInt(0);        // the enemy's attack name
        scene.tester.random.PushFloat(0.85f);  // a strike's or an enemy hit's roll
    }
    m.playerButtonSet(false);
    m.countTime = true;

    const int handed = Play(300);
    EXPECT_EQ(m.end_game_state, c.ends);
    EXPECT_EQ(scene.LogCount("雙方僵持不下，探索結束。"), c.ends ? 1 : 0);
    if (!c.ends) {
        EXPECT_EQ(handed, 300);
        return;
    }
    EXPECT_EQ(handed, BattleManager::kQuietTurnLimit);
    // As 結束探索 ends it: settled once, a period on, the result panel open.
    EXPECT_EQ(scene.ps->Timeline, 4);
    EXPECT_EQ(Saved(scene, "Timeline"), 4);
    EXPECT_EQ(panel->openings, 1);
    EXPECT_EQ(m.view.endgameText->Text().rfind("探索結束。", 0), 0u) << m.view.endgameText->Text();
    scene.tester.Run(10);
    EXPECT_EQ(LinesWith(scene, "玩家的回合。") + LinesWith(scene, "敵人的回合。"), 0) << "no turn after the end";
}

INSTANTIATE_TEST_SUITE_P(Battles, RunEndStalled,
                         ::testing::Values(StallCase{"NeitherSideLosesHp", 50'000'000, 0, true},
                                           StallCase{"OnlyTheEnemyLosesHp", 1'000'000, 0, false},
                                           StallCase{"OnlyThePlayerLosesHp", 50'000'000, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
