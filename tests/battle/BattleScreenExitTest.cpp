/*
 * Checks that the double speed of the box of time does not carry over to the screen after the
 * battle. The test builds a small game content, opens the battle screen with that passive equipped
 * and waits until the time scale is 2. It then leaves by the route of the case and lands on a
 * scene that holds only a probe. The scale is checked twice, as the probe saw it on opening and on
 * the engine's clock some seconds later.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/PointerInput.h"
#include "records/PlayerSys.h"
#include "records/Player_materials.h"
#include "screens/BattleScreen.h"
#include "screens/GameContext.h"
#include "support/TestEngine.h"

namespace {

constexpr int kBoxOfTime = 1118;
// The probe scene is registered under this number, so each route has to end here. The home control
// passes only if its click opens this same screen.
constexpr int kNextScreen = 2;

// The cost follows from the kind: 1 for a normal attack and 0 for anything else. An active skill
// made here would therefore be free.
MagicMaterial Skill(int id, const char* name, magicSlot kind, PlusStage passive, float power) {
    MagicMaterial skill;
    skill.magicId = id;
    skill.Magicname = name;
    skill.slotState = kind;
    skill.PassiveStage = passive;
    skill.DesMana = kind == magicSlot::普攻 ? 1 : 0;
    skill.Power = power;
    return skill;
}

// The normal attack, the box of time, and one slow, sturdy enemy in the first region.
GameContent Content() {
    GameContent content;
    content.skills = {Skill(1000, "魔力彈", magicSlot::普攻, PlusStage::皆非, 10),
                      Skill(kBoxOfTime, "時之匣", magicSlot::被動, PlusStage::時之匣, 0)};
    // Every region gets a set with its own id, though only the first receives an enemy.
    for (int id = 0; id < GameContent::kEnemySets; ++id) content.enemySets.push_back({id, "地區", {}});
    EnemyCreate foe;
    foe.enemyName = "測試史萊姆";
    foe.myState = enemyState::水;
    // So much HP against an attack of power 10 keeps the enemy alive for the few seconds a run
    // lasts here.
    foe.enemyHp = 1'000'000;
    foe.enemySpeed = 1;
    foe.HardId = 1;
    content.enemySets[0].templates.push_back(foe);
    return content;
}

// Notes the engine's time scale as the screen after the battle opens.
class ScaleProbe : public engine::Component {
public:
    // Holds a reference to the test's own variable, which has to outlive the scene. The value is
    // taken in OnOpen because a later reading could not tell a scale that was right from the start
    // from one put right afterwards.
    explicit ScaleProbe(float& seen) : seen_(seen) {}
    void OnOpen() override { seen_ = GetEngine().Time().timeScale; }

private:
    float& seen_;
};

struct ExitCase {
    const char* name;
    // Leaves the battle screen after its set-up pass, given the screen's controls.
    std::function<void(TestEngine&, engine::Control&)> leave;
};

engine::Button& ButtonOf(engine::Control& root, const char* id) {
    auto* button = root.FindAs<engine::Button>(id);
    EXPECT_NE(button, nullptr) << id;
    return *button;
}

class BattleScreenExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(BattleScreenExit, TheBoxOfTimesSpeedEndsWithTheScreen) {
    // The context and the scene builders refer to the content, so it is declared before the engine
    // and destroyed after it.
    const GameContent content = Content();
    TestEngine tester;
    engine::Engine& engine = tester.engine;
    const GameContext context{engine, content};
    auto& player = engine.KeepAlive(std::make_unique<PlayerSys>());
    auto& inventory = engine.KeepAlive(std::make_unique<Player_materials>(content.SkillList()));
    tester.Frame();  // the records load
    player.Gevent = 1;  // past the opening story
    player.Hp = 1000;
    player.Mp = 1000;
    player.Speed = 100;  // the player moves first and waits for a button
    inventory.Skill01 = kBoxOfTime;
    inventory.SetMagicMaterials();
    // Zero is neither the normal scale nor the doubled one, so a probe that never ran cannot pass
    // for a scale of 1.
    float nextScale = 0;
    engine.RegisterScene(BattleScreen::kNumber, [&context](engine::Scene& s) { BattleScreen::Build(s, context); });
    engine.RegisterScene(kNextScreen, [&nextScale](engine::Scene& s) { s.Add<ScaleProbe>(nextScale); });
    engine.OpenScene(BattleScreen::kNumber);
    tester.Run(2.5);  // past the set-up pass
    // Stops the test if the speed-up never began, since the checks for 1 at the end would then
    // prove nothing.
    ASSERT_FLOAT_EQ(engine.Time().timeScale, 2) << "the box of time is on";

    GetParam().leave(tester, engine.CurrentScene()->Root());
    tester.Run(5);
    ASSERT_EQ(engine.CurrentScene()->Number(), kNextScreen);
    EXPECT_FLOAT_EQ(nextScale, 1);
    EXPECT_FLOAT_EQ(engine.Time().timeScale, 1);
}

// The first route leaves from the map before any run has started. The second starts a run and
// switches screens with the battle panel up, without going through a control of the battle screen.
INSTANTIATE_TEST_SUITE_P(
    Ways, BattleScreenExit,
    ::testing::Values(ExitCase{"HomeControl", [](TestEngine&, engine::Control& root) { ButtonOf(root, "map/back").Click(); }},
                      // Whatever switches the screen in the middle of a run (a notice, a story step).
                      ExitCase{"ScreenSwitchMidRun",
                               [](TestEngine& tester, engine::Control& root) {
                                   engine::PointerInput pointer(tester.engine);
                                   pointer.TapOn(*root.Find("map/place-0"));
                                   ButtonOf(root, "map/explore-0").Click();
                                   tester.Run(3);
                                   EXPECT_TRUE(root.Find("battle/panel")->Visible()) << "the run is on";
                                   tester.engine.LoadSceneAsync(kNextScreen);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
