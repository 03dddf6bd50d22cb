#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleTestScene.h"

namespace {

// The enemy's turns against a player whose own turns only wait for a button (so the turn order never
// hands the enemy a turn by itself). The enemy attacks at `attack`; the player has 9,999,999 HP.
class EnemyTurns : public ::testing::Test {
protected:
    // An attack of 1000 makes a hit of 1,500 at a damage roll of 1, the figure most tests expect.
    // Stamina is zeroed so that it takes nothing off unless a test sets it.
    explicit EnemyTurns(float attack = 1000) {
        EnemyCreate foe = scene.foe;
        foe.enemyAttack = attack;
        scene.Face(foe);
        scene.PlayerAlwaysFaster();
        m.playerMaxHp = m.playerCurrentHp = kHp;
        scene.ps->Stamina = 0;
    }
    // One enemy turn from its start to its hand-over; the attack-name roll and the two damage rolls.
    void Turn(int nameRoll = 0, float u = 1, float fallbackU = 1) {
        // Draws are queued before the turn starts. The first float scales the hit itself; the
        // second scales the fallback used when stamina more than cancels it.
        scene.tester.random.PushInt(nameRoll);
        scene.tester.random.PushFloat(u);
        scene.tester.random.PushFloat(fallbackU);
        // Three waits of one second, plus a little so that the last one has surely run out.
        StartAndRun(3.05);
    }
    // A turn in which the enemy draws nothing (it cannot act).
    void StartAndRun(double seconds) {
        m.StartSequence(m.EnemyTurn());
        scene.tester.Run(seconds);
    }
    // Adds up over the turns of a test; one that needs a single turn's loss takes the HP before
    // it.
    float Lost() const { return kHp - m.playerCurrentHp; }

    static constexpr float kHp = 9'999'999;
    // Must stay declared above the two references, which are initialised from it.
    BattleTestScene scene;
    BattleManager& m = *scene.manager;
    Player_battleScene& player = *scene.player;
};

TEST_F(EnemyTurns, RunsItsStepsWithTheirWaitsAndHandsTheTurnBack) {
    scene.tester.random.PushInt(0);
    scene.tester.random.PushFloat(1);
    scene.tester.random.PushFloat(1);
    for (engine::Button* button : m.view.playerActionButton) button->SetInteractable(true);
    scene.tester.lines.clear();
    m.StartSequence(m.EnemyTurn());
    EXPECT_TRUE(scene.tester.HasLine("敵人的回合。"));
    EXPECT_EQ(m.view.battleText->Text(), "關卡資訊 :(1/5)");
    EXPECT_EQ(scene.Log(), std::vector<std::string>{"敵人展開了行動。"});
    for (engine::Button* button : m.view.playerActionButton) EXPECT_FALSE(button->Interactable());

    scene.tester.Run(0.95);
    EXPECT_EQ(scene.Log().size(), 1u) << "a second before the enemy acts";
    scene.tester.Run(0.1);
    EXPECT_EQ(scene.Log().back(), "敵人發動<color=yellow>【撞擊】</color>。");
    EXPECT_FLOAT_EQ(Lost(), 0) << "the hit lands a second after it is announced";
    scene.tester.Run(1);
    EXPECT_FLOAT_EQ(Lost(), 1500);
    EXPECT_EQ(scene.Log().back(), "受到了<color=orange>  1,500  </color>傷害");
    EXPECT_FALSE(scene.tester.HasLine("觸發RenewBattleState"));
    scene.tester.Run(0.3);
    EXPECT_TRUE(scene.tester.HasLine("觸發RenewBattleState"));
    EXPECT_FALSE(scene.tester.HasLine("敵人的countime"));
    scene.tester.Run(0.7);
    EXPECT_TRUE(scene.tester.HasLine("敵人的countime"));
    EXPECT_TRUE(scene.tester.HasLine("玩家的回合。")) << "the turn order gave the move on";
}

struct NameCase {
    const char* name;
    // A percentage compared with the roll: the special name needs a roll below it, so at 50 a 49
    // gives 猛撞 and a 50 gives 撞擊.
    float chance;
    int roll;
    const char* announced;
};
class EnemyAttackName : public EnemyTurns, public ::testing::WithParamInterface<NameCase> {};

TEST_P(EnemyAttackName, TheRollOnlyNamesTheAttack) {
    const NameCase& c = GetParam();
    EnemyCreate foe = scene.foe;
    foe.暴擊概率 = c.chance;
    // Facing a second enemy leaves the player's HP as the fixture set it, so Lost() still counts
    // from kHp.
    scene.Face(foe);
    Turn(c.roll);
    EXPECT_EQ(scene.LogCount(std::string("敵人發動<color=yellow>【") + c.announced + "】</color>。"), 1);
    EXPECT_FLOAT_EQ(Lost(), 1500);
}

INSTANTIATE_TEST_SUITE_P(Chances, EnemyAttackName,
                         ::testing::Values(NameCase{"NeverSpecial", 0, 0, "撞擊"}, NameCase{"AlwaysSpecial", 100, 99, "猛撞"},
                                           NameCase{"BelowTheChance", 50, 49, "猛撞"},
                                           NameCase{"AtTheChance", 50, 50, "撞擊"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StopCase {
    const char* name;
    int state;
};
class EnemyStopped : public EnemyTurns, public ::testing::WithParamInterface<StopCase> {};

TEST_P(EnemyStopped, LosesItsActionButStillBurnsAndActsAgainNextTurn) {
    const int state = GetParam().state;
    m.enemy.State(state) = 1;
    m.enemy.灼燒 = 1;
    // A stopped enemy draws no random numbers, so none are queued; Turn() would put in three that
    // this turn does not take.
    StartAndRun(3.05);
    EXPECT_EQ(scene.LogCount("敵人陷入異常，無法行動。"), 1);
    EXPECT_EQ(scene.LogCount("敵人發動"), 0);
    EXPECT_FLOAT_EQ(Lost(), 0);
    EXPECT_FLOAT_EQ(m.enemyCurrentHp, 900'000) << "burning still costs it a tenth";
    EXPECT_EQ(m.enemy.State(state), 0) << "the one turn is spent";
    EXPECT_TRUE(scene.tester.HasLine("敵人的countime"));
    // The state was spent in the turn it blocked, so this turn needs its draws again and lands the
    // usual 1,500.
    Turn();
    EXPECT_EQ(scene.LogCount("敵人發動"), 1);
    EXPECT_FLOAT_EQ(Lost(), 1500);
}

INSTANTIATE_TEST_SUITE_P(States, EnemyStopped,
                         ::testing::Values(StopCase{"Breathless", BattleManager::Abnormal::呼吸困難},
                                           StopCase{"Bound", BattleManager::Abnormal::拘束},
                                           StopCase{"Asleep", BattleManager::Abnormal::沉睡}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each weakened hit is 1,500 × 0.7 = 1,050. The turn slept through leaves the count alone, so the
// three reductions fall on turns 0, 2 and 3, and turn 4 is back to full.
TEST_F(EnemyTurns, PollutionWeakensThreeActionsAndOnlyActionsUseItUp) {
    m.enemy.污染 = 3;
    std::vector<float> hits;
    for (int turn = 0; turn < 5; ++turn) {
        const float before = m.playerCurrentHp;
        if (turn == 1) {
            m.enemy.沉睡 = 1;
            StartAndRun(3.05);
        } else {
            Turn();
        }
        hits.push_back(before - m.playerCurrentHp);
    }
    EXPECT_EQ(hits, (std::vector<float>{1050, 0, 1050, 1050, 1500}));
    EXPECT_EQ(m.enemy.污染, 0);
}

// The order of rounding matters: 1001 × 1.5 = 1,501.5 is cut to 1,501 before the 0.7, giving
// 1,050. Weakening the uncut value would give 1,051.
TEST_F(EnemyTurns, APollutedHitShowsTheWholePointsItTakes) {
    EnemyCreate foe = scene.foe;
    foe.enemyAttack = 1001;
    scene.Face(foe);
    m.enemy.污染 = 1;
    Turn();
    EXPECT_FLOAT_EQ(Lost(), 1050) << "1,501 x 0.7 = 1,050.7";
    EXPECT_EQ(scene.LogCount("受到了<color=orange>  1,050  </color>傷害"), 1);
}

// ---- the hit through stamina or the shield ----

struct StaminaCase {
    const char* name;
    float attack;
    int stamina;
    float lost;
    const char* shown;
};
class StaminaBand : public EnemyTurns, public ::testing::WithParamInterface<StaminaCase> {
protected:
    // The parameter is already available while the fixture is constructed, so the attack can be
    // chosen before the enemy is faced.
    StaminaBand() : EnemyTurns(GetParam().attack) {}
};

// A hit of 1,500,000 (attack 1,000,000); the fallback roll 0.8 gives 1,200,000.
TEST_P(StaminaBand, TakesAPercentageAndHalfTheStamina) {
    const StaminaCase& c = GetParam();
    scene.ps->Stamina = c.stamina;
    scene.tester.random.PushInt(0);
    scene.tester.random.PushFloat(1);
    scene.tester.random.PushFloat(0.8f);
    // Stops after the hit at two seconds and before the hand-over at three.
    StartAndRun(2.1);
    EXPECT_FLOAT_EQ(Lost(), c.lost);
    EXPECT_EQ(scene.Log().back(), std::string("受到了<color=orange>  ") + c.shown + "  </color>傷害");
}

// The hit loses its band's percentage and then half the stamina in whole points. With 499,999 that
// is 1,500,000 - 300,000 - 249,999 = 950,001. A result below zero is replaced by a tenth of the
// fallback, 120,000, which is why the two highest bands look alike here. Exactly zero is kept:
// 1,500 less half of 3,000 costs nothing.
INSTANTIATE_TEST_SUITE_P(
    Bands, StaminaBand,
    ::testing::Values(StaminaCase{"NoneBelow100000", 1e6f, 99'999, 1'450'001, "1,450,001"},
                      StaminaCase{"TwentyFrom100000", 1e6f, 100'000, 1'150'000, "1,150,000"},
                      StaminaCase{"TwentyUpTo499999", 1e6f, 499'999, 950'001, "950,001"},
                      StaminaCase{"ThirtyFrom500000", 1e6f, 500'000, 800'000, "800,000"},
                      StaminaCase{"ThirtyUpTo999999", 1e6f, 999'999, 550'001, "550,001"},
                      StaminaCase{"FiftyFrom1000000", 1e6f, 1'000'000, 250'000, "250,000"},
                      StaminaCase{"FiftyUpTo5999999CancelsTheHit", 1e6f, 5'999'999, 120'000, "120,000"},
                      StaminaCase{"SeventyAbove5999999CancelsTheHit", 1e6f, 6'000'000, 120'000, "120,000"},
                      StaminaCase{"ExactlyCancelledStaysZero", 1000, 3000, 0, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShieldCase {
    const char* name;
    int stamina;
    float shield;
    bool holds;
    float after;  // shield points left
    float lost;
    const char* line;
};
// The held line names the full hit; the pierced lines name only the part that got past the shield.
constexpr const char* kHeld = "護盾擋住了<color=orange>  1,500  </color>傷害";
constexpr const char* kPierced750 = "護盾消失，受到<color=orange>  750  </color>穿透傷害";
constexpr const char* kPierced900 = "護盾消失，受到<color=orange>  900  </color>穿透傷害";
constexpr const char* kPierced1050 = "護盾消失，受到<color=orange>  1,050  </color>穿透傷害";
constexpr const char* kPierced1200 = "護盾消失，受到<color=orange>  1,200  </color>穿透傷害";

class ShieldBand : public EnemyTurns, public ::testing::WithParamInterface<ShieldCase> {};

// A hit of 1,500 on a medium shield worn down to `shield` points.
TEST_P(ShieldBand, HoldsWhileTheHitIsWithinThePointsAndTheAbsorption) {
    const ShieldCase& c = GetParam();
    scene.ps->Stamina = c.stamina;
    // The shield is put up first and its points overwritten afterwards, to stand for one already
    // worn down. The second argument is what 護盾中 reads while it holds.
    m.RenewSheld(1, 2);
    m.shieldValue = c.shield;
    scene.tester.random.PushInt(0);
    scene.tester.random.PushFloat(1);
    scene.tester.random.PushFloat(1);
    StartAndRun(2.1);
    EXPECT_FLOAT_EQ(m.shieldValue, c.after);
    EXPECT_FLOAT_EQ(Lost(), c.lost);
    EXPECT_EQ(player.護盾中, c.holds ? 2 : 0);
    EXPECT_EQ(scene.Log().back(), c.line);
}

// The shield holds if its points plus the band's share of the hit cover all 1,500. At 100,000
// stamina that is 750 + 750, which just holds; 600 points at 499,999 fall short. A held hit is
// still charged in full, so 750 points become -750. A pierced shield drops to 0 and the player
// loses 1,500 minus the points, with neither the share nor the stamina taken off.
INSTANTIATE_TEST_SUITE_P(Bands, ShieldBand,
                         ::testing::Values(ShieldCase{"NoneBelow100000", 99'999, 750, false, 0, 750, kPierced750},
                                           ShieldCase{"HalfFrom100000", 100'000, 750, true, -750, 0, kHeld},
                                           ShieldCase{"HalfUpTo499999", 499'999, 600, false, 0, 900, kPierced900},
                                           ShieldCase{"SixtyFrom500000", 500'000, 600, true, -900, 0, kHeld},
                                           ShieldCase{"SixtyUpTo999999", 999'999, 450, false, 0, 1050, kPierced1050},
                                           ShieldCase{"SeventyFrom1000000", 1'000'000, 450, true, -1050, 0, kHeld},
                                           ShieldCase{"SeventyUpTo5999999", 5'999'999, 300, false, 0, 1200, kPierced1200},
                                           ShieldCase{"EightyAbove5999999", 6'000'000, 300, true, -1200, 0, kHeld}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTurns, AShieldWornBelowZeroLetsTheNextHitMeetTheStamina) {
    scene.ps->Stamina = 100'000;
    m.RenewSheld(1, 3);
    m.shieldValue = 750;
    Turn();
    ASSERT_FLOAT_EQ(m.shieldValue, -750);
    EXPECT_EQ(m.view.playerHptext->Text(), "9,999,999 / 9,999,999");
    Turn(0, 1, 1);
    EXPECT_FLOAT_EQ(Lost(), 150) << "1,500 less 300 and 50,000 is below zero: a tenth of the fallback";
    EXPECT_EQ(scene.LogCount("受到了<color=orange>  150  </color>傷害"), 1);
}

// ---- the number over the player's strip ----

struct HitNumberCase {
    const char* name;
    float shield;            // shield points before the hit; 0: no shield
    const char* number;      // the number over the player's strip; empty: none
};
class PlayerHitNumber : public EnemyTurns, public ::testing::WithParamInterface<HitNumberCase> {};

// A hit of 1,500 with no stamina: the strip shows what the HP lost, the enemy's layer nothing.
TEST_P(PlayerHitNumber, ShowsThePointsTheHpLost) {
    const HitNumberCase& c = GetParam();
    // Without a shield the stamina stays at the fixture's 0, so the full 1,500 shows. With 100
    // points, even the half share leaves the hit uncovered, and 1,500 - 100 = 1,400 goes through.
    if (c.shield > 0) {
        scene.ps->Stamina = 100'000;  // the medium shield holds a hit within its points and half the hit
        m.RenewSheld(1, 2);
        m.shieldValue = c.shield;
    }
    scene.tester.random.PushInt(0);
    scene.tester.random.PushFloat(1);
    scene.tester.random.PushFloat(1);
    StartAndRun(2.1);
    const auto& numbers = scene.playerDamageLayer->Children();
    if (*c.number) {
        // Checked before the first number is read.
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0]->Text(), c.number);
    } else {
        EXPECT_TRUE(numbers.empty());
    }
    EXPECT_TRUE(scene.damageLayer->Children().empty()) << "the enemy's numbers are for the damage it takes";
    scene.tester.Run(1);
    EXPECT_TRUE(scene.playerDamageLayer->Children().empty()) << "the number removes itself when its animation ends";
}

INSTANTIATE_TEST_SUITE_P(Hits, PlayerHitNumber,
                         ::testing::Values(HitNumberCase{"PlainHit", 0, "-1,500"},
                                           HitNumberCase{"ShieldPierced", 100, "-1,400"},
                                           HitNumberCase{"ShieldHolds", 750, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyTurns, AnUnobservedHitCostsTheSameHpWithoutAFloatingNumberOrAMeterText) {
    const std::string meter = m.view.playerHptext->Text();
    scene.tester.engine.SetUnobserved(true);
    scene.tester.random.PushInt(0);
    scene.tester.random.PushFloat(1);
    scene.tester.random.PushFloat(1);
    m.StartSequence(m.EnemyTurn());
    std::size_t numbers = 0;
    for (int frame = 0; frame < 183; ++frame) {
        scene.tester.Frame();
        numbers = std::max(numbers, scene.playerDamageLayer->Children().size());
    }
    EXPECT_FLOAT_EQ(Lost(), 1500);
    EXPECT_EQ(numbers, 0u);
    EXPECT_EQ(m.view.playerHptext->Text(), meter) << "the meter's text is only for the eye";
}

// ---- the hand-over ----

class EnemyHandOver : public EnemyTurns, public ::testing::WithParamInterface<int> {};

// A faster enemy whose record would give it the next turn too.
TEST_P(EnemyHandOver, OverspeedGivesThePlayerTheNextMoveAtOnce) {
    const int overspeed = GetParam();
    // These four values replace the fixture's faster player, so that by speed alone the enemy
    // would move again.
    m.pspeed = 10;
    m.espeed = 1000;
    m.playerSpeedHigher = false;
    m.speedRecord = 1e6f;
    player.超速 = overspeed;
    scene.tester.random.PushInt(0);
    scene.tester.random.PushFloat(1);
    scene.tester.random.PushFloat(1);
    m.StartSequence(m.EnemyTurn());
    scene.tester.Run(2.95);
    // The turn logs 敵人的回合。 at its own start; without clearing, that line would pass for a second
    // enemy turn. Only the last tenth of a second, across the hand-over at three, is judged.
    scene.tester.lines.clear();
    scene.tester.Run(0.1);
    EXPECT_EQ(scene.tester.HasLine("玩家的回合。"), overspeed > 0);
    EXPECT_EQ(scene.tester.HasLine("敵人的countime"), overspeed == 0);
    EXPECT_EQ(scene.tester.HasLine("敵人的回合。"), overspeed == 0) << "the record's own choice";
    // Without overspeed a second enemy turn is already running by now, so it is stopped before the
    // test ends.
    m.StopAllSequences();
}

INSTANTIATE_TEST_SUITE_P(Overspeed, EnemyHandOver, ::testing::Values(0, 2),
                         [](const auto& info) { return info.param ? "Overspeed" : "None"; });

TEST_F(EnemyTurns, OverspeedWaitsForTheNextEnemyWhenBurningFellThisOne) {
    player.超速 = 2;
    // A bound enemy makes no attack, so the only draws in this turn are the two for its defeat,
    // queued below.
    m.enemy.拘束 = 1;
    m.enemy.灼燒 = 1;
    // The controller and the combatant each hold the current HP, and both are set to the same
    // value. Burning fells the enemy here, so its tenth is taken from the full HP and not from the
    // 50,000 left.
    m.enemyCurrentHp = m.enemy.currentHp = 50'000;
    m.MultipleHit = 0;  // as the player's last attack left it
    scene.tester.random.PushFloat(100);  // the fallen enemy's mana
    scene.tester.random.PushInt(0);      // no loot
    StartAndRun(3.05);
    EXPECT_TRUE(m.enemyrefinding);
    EXPECT_EQ(m.CurrentBattle, 2);
    EXPECT_FALSE(scene.tester.HasLine("玩家的回合。")) << "no turn against a fallen enemy";
    EXPECT_TRUE(scene.tester.HasLine("敵人的countime"));
}

// ---- the box of time ----

class EnemyTurnTime : public EnemyTurns, public ::testing::WithParamInterface<bool> {};

// Real frames of 1/60 s from the start of an enemy turn (3 s of waits) to its hand-over.
TEST_P(EnemyTurnTime, TheBoxOfTimeHalvesEveryWait) {
    // The slot array holds pointers, so the box is declared outside the branch to live through the
    // whole turn.
    MagicMaterial box;
    box.magicId = 1123;
    box.Magicname = "時之匣";
    box.slotState = magicSlot::被動;
    box.PassiveStage = PlusStage::時之匣;
    if (GetParam()) {
        m.magicSlot = {&box, nullptr, nullptr};
        // Putting the box in the slot is followed by this call with its id and slot index, so that
        // the passive is registered before the turn starts.
        m.CheckPassive(box.magicId, 0);
    }
    scene.tester.random.PushInt(0);
    scene.tester.random.PushFloat(1);
    scene.tester.random.PushFloat(1);
    m.StartSequence(m.EnemyTurn());
    int frames = 0;
    // The limit of 600 frames, ten seconds, ends the loop if the hand-over does not come; the
    // frame count below then fails the test.
    while (!scene.tester.HasLine("敵人的countime") && frames < 600) {
        scene.tester.Frame();
        ++frames;
    }
    // Three seconds at 60 frames are 180, halved 90. Two frames of slack cover waits that end
    // between frames.
    EXPECT_NEAR(frames, GetParam() ? 90 : 180, 2);
    EXPECT_FLOAT_EQ(Lost(), 1500) << "the same turn, only faster";
}

INSTANTIATE_TEST_SUITE_P(Scale, EnemyTurnTime, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "BoxOfTime" : "Plain"; });

}  // namespace
