#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/BattleTestScene.h"

namespace {

// A character on the test battle screen with passives of our own making:
// attributes chosen so that truncated and untruncated increases differ.
class PassiveBench {
public:
    // A strength of 12.5 leaves a fraction on each of these: 1001 HP gives 125.125 and 403 MP
    // gives 50.375, so a change in rounding shows up as a failed row.
    static constexpr int kHp = 1001, kMp = 403, kSpeed = 301, kPower = 203, kLuk = 500;

    // The members are built before this body runs, so SetCharacter already has a player record to
    // write to. A test that needs rounder numbers calls SetCharacter again.
    PassiveBench() { SetCharacter(kHp, kMp, kSpeed, kPower, kLuk); }

    // The player record's attributes and, with no souls, the combatant's battle values.
    void SetCharacter(int hp, int mp, int speed, int power, int luk) {
        PlayerSys& ps = *scene.ps;
        ps.Hp = hp;
        ps.Mp = mp;
        ps.Speed = speed;
        ps.Power = power;
        ps.Luk = luk;
        // Has to follow the writes above, because the battle values are worked out from the
        // record; without it they would still reflect the old attributes.
        scene.player->SetStatus();
    }
    // A passive of `kind` and strength `percent`, kept alive by the bench.
    const MagicMaterial* Passive(PlusStage kind, float percent, magicState element = magicState::無) {
        MagicMaterial& skill = skills.emplace_back();
        // The skill is already in the deque when its size is read, so the first passive of a bench
        // gets 1101, the next 1102. Distinct numbers let a test find the log line of one
        // particular skill.
        skill.magicId = 1100 + static_cast<int>(skills.size());
        skill.Magicname = "被動" + std::to_string(skill.magicId);
        skill.slotState = magicSlot::被動;
        skill.mState = element;
        skill.PassiveStage = kind;
        skill.plusPercent = percent;
        return &skill;
    }
    // Stores bare pointers and applies nothing yet. The skills must outlive their use in the
    // slots, and the set-up pass has to be run for them to take effect.
    void Equip(std::array<const MagicMaterial*, 3> slots) { scene.manager->magicSlot = slots; }
    // The set-up pass as the screen runs it, on what is equipped now.
    void SetUpPass() {
        // Drops the engine log of the scene's construction, so a HasLine check afterwards speaks
        // for this pass only.
        scene.tester.lines.clear();
        scene.manager->checkSlotPassive();
    }

    BattleTestScene scene;
    // A deque keeps its elements in place when it grows at the end, so pointers handed out by
    // Passive stay valid. A vector could move them and leave the slots dangling.
    std::deque<MagicMaterial> skills;
};

// ---------------------------------------------------------------- set-up, one row per kind

struct KindCase {
    const char* name;
    PlusStage kind;
    magicState element = magicState::無;
    // The defaults from here on describe a pass that changed nothing. A row therefore names just
    // the fields its kind affects, and an unexpected side effect on another field fails against
    // the default.
    float proficiency = PassiveBench::kPower;
    float castingSpeed = PassiveBench::kSpeed;
    float luck = PassiveBench::kLuk;
    float plusHp = 0;
    float plusMp = 0;
    magicState bonusElement = magicState::無;  // MagicPlusSlot of the passive's slot
    // A whole number, so a strength of 12.5 is stored as 12. The recovery amounts build on this
    // cut value.
    int slotPercent = 0;                        // MagicPlustSlotPercent of the passive's slot
    // Cut twice: 12.5 becomes 12, then 12 % of 1001 is 120.12 and becomes 120. For MP, 12 % of 403
    // is 48.36 and becomes 48.
    float recoverHp = 0;
    float recoverMp = 0;
    int multipleHit = 1;
    bool defenderAngry = false;
    float timeScale = 1;
    int inflictionChance = 0;
    const char* extraLine = "";  // the engine-log line of the kind, if it has one
};

class PassiveKinds : public ::testing::TestWithParam<KindCase> {};

// Strength 12.5 in slot 1 (slot 0 and 2 empty), attributes 1001 HP, 403 MP, 301 reaction, 203 proficiency, 500 luck.
TEST_P(PassiveKinds, SetUpAppliesTheKindOnce) {
    const KindCase& c = GetParam();
    PassiveBench bench;
    BattleManager& m = *bench.scene.manager;
    const Player_battleScene& player = *bench.scene.player;
    const MagicMaterial* passive = bench.Passive(c.kind, 12.5f, c.element);
    // The middle slot is used so that results filed under the wrong index are noticed: the checks
    // below want the values at index 1 and index 0 untouched.
    bench.Equip({nullptr, passive, nullptr});
    bench.SetUpPass();

    EXPECT_FLOAT_EQ(player.熟練度魔法威力, c.proficiency);
    EXPECT_FLOAT_EQ(player.反應施法速度, c.castingSpeed);
    EXPECT_FLOAT_EQ(player.幸運增加敵人mana掉落, c.luck);
    EXPECT_FLOAT_EQ(player.plusHp, c.plusHp);
    EXPECT_FLOAT_EQ(player.plusMp, c.plusMp);
    // The maximum must carry the same truncated bonus as plusHp: for the HP-and-MP kind that is
    // 1001 + 125 = 1126, and for the others plain 1001.
    EXPECT_FLOAT_EQ(m.playerMaxHp, PassiveBench::kHp + c.plusHp);
    EXPECT_FLOAT_EQ(m.PlayerMaxMp, PassiveBench::kMp + c.plusMp);
    EXPECT_EQ(m.MagicPlusSlot[1], c.bonusElement);
    EXPECT_EQ(m.MagicPlustSlotPercent[1], c.slotPercent);
    EXPECT_EQ(m.MagicPlusSlot[0], magicState::無);
    EXPECT_EQ(m.MagicPlustSlotPercent[0], 0);
    EXPECT_FLOAT_EQ(m.recoverHp, c.recoverHp);
    EXPECT_FLOAT_EQ(m.recoverMp, c.recoverMp);
    EXPECT_EQ(m.MultipleHit, c.multipleHit);
    EXPECT_EQ(m.defenderAngry, c.defenderAngry);
    EXPECT_FLOAT_EQ(bench.scene.tester.engine.Time().timeScale, c.timeScale);
    EXPECT_EQ(m.異常賦予機率, c.inflictionChance);

    // Written for kinds without any effect as well, since it reports that the slot was examined.
    // The ID at its end is the slot index, not a skill number.
    const std::string idLine = "檢查被動執行，SkillID為：" + std::to_string(passive->magicId) + ", ID為：1";
    EXPECT_TRUE(bench.scene.tester.HasLine(idLine));
    // Goes through the three kind-specific lines and wants each present exactly when the row names
    // it. An empty extraLine therefore demands that none of them was written.
    for (const char* line : {"檢查被動執行，屬性加成。", "連擊發動", "1120 異常賦予"})
        EXPECT_EQ(bench.scene.tester.HasLine(line), std::string(line) == c.extraLine) << line;
}

// 12.5 % of 203, 301 and 500 is 25.375, 37.625 and 62.5, kept whole and fraction alike;
// 12.5 % of 1001 HP and 403 MP is cut to 125 and 50; the recovery kinds use 12 % of 1001 and 403.
INSTANTIATE_TEST_SUITE_P(Passives, PassiveKinds,
    ::testing::Values(
        KindCase{.name = "None", .kind = PlusStage::皆非},
        KindCase{.name = "Proficiency", .kind = PlusStage::熟練度, .proficiency = 228.375f},
        KindCase{.name = "Reaction", .kind = PlusStage::反應, .castingSpeed = 338.625f},
        KindCase{.name = "Luck", .kind = PlusStage::幸運, .luck = 562.5f},
        KindCase{.name = "HpAlone", .kind = PlusStage::Hp},
        KindCase{.name = "MpAlone", .kind = PlusStage::Mp},
        KindCase{.name = "HpAndMp", .kind = PlusStage::Hp和Mp, .plusHp = 125, .plusMp = 50},
        KindCase{.name = "AllButElementless", .kind = PlusStage::無屬性以外強化},
        KindCase{.name = "AfflictedEnemyBonus", .kind = PlusStage::敵人有異常時攻擊加成},
        KindCase{.name = "FourAttributes", .kind = PlusStage::四維加成, .proficiency = 228.375f,
                 .castingSpeed = 338.625f, .luck = 562.5f},
        KindCase{.name = "FireBonus", .kind = PlusStage::火屬性加成, .element = magicState::火,
                 .bonusElement = magicState::火, .slotPercent = 12, .extraLine = "檢查被動執行，屬性加成。"},
        KindCase{.name = "WaterBonus", .kind = PlusStage::水屬性加成, .element = magicState::水,
                 .bonusElement = magicState::水, .slotPercent = 12, .extraLine = "檢查被動執行，屬性加成。"},
        KindCase{.name = "WindBonus", .kind = PlusStage::風屬性加成, .element = magicState::風,
                 .bonusElement = magicState::風, .slotPercent = 12, .extraLine = "檢查被動執行，屬性加成。"},
        KindCase{.name = "EarthBonus", .kind = PlusStage::土屬性加成, .element = magicState::土,
                 .bonusElement = magicState::土, .slotPercent = 12, .extraLine = "檢查被動執行，屬性加成。"},
        KindCase{.name = "LightBonus", .kind = PlusStage::光屬性加成, .element = magicState::光,
                 .bonusElement = magicState::光, .slotPercent = 12, .extraLine = "檢查被動執行，屬性加成。"},
        KindCase{.name = "DarkBonus", .kind = PlusStage::暗屬性加成, .element = magicState::暗,
                 .bonusElement = magicState::暗, .slotPercent = 12, .extraLine = "檢查被動執行，屬性加成。"},
        // The bonus follows the passive's own element, whatever its kind's name says.
        KindCase{.name = "ElementlessBonusTakesItsOwnElement", .kind = PlusStage::無屬性加成,
                 .element = magicState::光, .bonusElement = magicState::光, .slotPercent = 12,
                 .extraLine = "檢查被動執行，屬性加成。"},
        KindCase{.name = "HpRecovery", .kind = PlusStage::Hp恢復, .slotPercent = 12, .recoverHp = 120},
        KindCase{.name = "MpRecovery", .kind = PlusStage::Mp恢復, .slotPercent = 12, .recoverMp = 48},
        KindCase{.name = "HpAndMpRecovery", .kind = PlusStage::HP和Mp恢復, .slotPercent = 12, .recoverHp = 120,
                 .recoverMp = 48},
        KindCase{.name = "AloneNeedsThreePassives", .kind = PlusStage::孑然一身},
        KindCase{.name = "SplitCombo", .kind = PlusStage::分裂連擊, .multipleHit = 2, .extraLine = "連擊發動"},
        KindCase{.name = "GuardiansWrath", .kind = PlusStage::守護者之怒, .defenderAngry = true},
        KindCase{.name = "BoxOfTime", .kind = PlusStage::時之匣, .timeScale = 2},
        KindCase{.name = "StateBreaker", .kind = PlusStage::異常破壞},
        KindCase{.name = "Infliction", .kind = PlusStage::異常賦予, .inflictionChance = 12,
                 .extraLine = "1120 異常賦予"}),
    [](const auto& info) { return std::string(info.param.name); });

// The plain case with no fraction: 10 % of 500 is 50, added to the 500 already there.
TEST(PassiveSetUp, LuckOfTenPercentOnFiveHundredAddsFifty) {
    PassiveBench bench;
    bench.SetCharacter(100, 100, 10, 10, 500);
    bench.Equip({bench.Passive(PlusStage::幸運, 10), nullptr, nullptr});
    bench.SetUpPass();
    EXPECT_FLOAT_EQ(bench.scene.player->幸運增加敵人mana掉落, 550);
}

TEST(PassiveSetUp, EmptyAndActiveSlotsAreSkipped) {
    PassiveBench bench;
    // A copy, so that switching it to active leaves the bench's own skill a passive. It keeps the
    // copied number, which the log check below uses to show that the slot was passed over.
    MagicMaterial active = *bench.Passive(PlusStage::熟練度, 50);
    active.slotState = magicSlot::主動;  // an active skill with a passive's numbers is never applied
    bench.Equip({nullptr, &active, nullptr});
    bench.SetUpPass();
    EXPECT_FLOAT_EQ(bench.scene.player->熟練度魔法威力, PassiveBench::kPower);
    EXPECT_FALSE(bench.scene.tester.HasLine("檢查被動執行，SkillID為：" + std::to_string(active.magicId) + ", ID為：1"));
}

// ---------------------------------------------------------------- alone (孑然一身)

struct AloneCase {
    const char* name;
    bool thirdIsPassive;  // slot 2: a passive, or else `thirdActive`
    bool thirdActive;     // slot 2 holds an active skill (else it is empty)
    // Proficiency after the pass: 200 is raised to 300 by slot 0, and 30 % of that adds 90 to make
    // 390. Where the lone passive stays idle, 300 remains.
    float proficiency;
};

class PassiveAlone : public ::testing::TestWithParam<AloneCase> {};

// Slot 0 raises proficiency 200 by 50 % to 300; slot 1 is alone with 30 %.
TEST_P(PassiveAlone, ScalesWhatEarlierSlotsLeftOnlyWithThreePassives) {
    const AloneCase& c = GetParam();
    PassiveBench bench;
    bench.SetCharacter(100, 100, 10, 200, 10);
    // Takes a kind without effect at strength 0, so the row with an active third skill can differ
    // from the empty-slot row only through the rule under test.
    MagicMaterial active = *bench.Passive(PlusStage::皆非, 0);
    active.slotState = magicSlot::主動;
    // The third passive is of a kind that leaves proficiency alone, so it counts towards the three
    // without disturbing the expected 390.
    const MagicMaterial* third = c.thirdIsPassive ? bench.Passive(PlusStage::無屬性加成, 10)
                                 : c.thirdActive  ? &active
                                                  : nullptr;
    bench.Equip({bench.Passive(PlusStage::熟練度, 50), bench.Passive(PlusStage::孑然一身, 30), third});
    bench.SetUpPass();
    EXPECT_FLOAT_EQ(bench.scene.player->熟練度魔法威力, c.proficiency);
}

INSTANTIATE_TEST_SUITE_P(Passives, PassiveAlone,
                         ::testing::Values(AloneCase{"ThreePassives", true, false, 390},
                                           AloneCase{"TwoPassivesAndAnEmptySlot", false, false, 300},
                                           AloneCase{"TwoPassivesAndAnActiveSkill", false, true, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the plain proficiency kind, which keeps its fraction, this one adds a whole number. Two
// passives without effect fill the other slots because the kind needs three passives to work.
TEST(PassiveAlone, TruncatesItsOwnIncrease) {
    PassiveBench bench;
    bench.SetCharacter(100, 100, 10, 203, 10);
    bench.Equip({bench.Passive(PlusStage::孑然一身, 30), bench.Passive(PlusStage::皆非, 0),
                 bench.Passive(PlusStage::皆非, 0)});
    bench.SetUpPass();
    EXPECT_FLOAT_EQ(bench.scene.player->熟練度魔法威力, 203 + 60);  // 60.9 cut to 60
}

// ---------------------------------------------------------------- recovery amounts

TEST(PassiveRecovery, TwoHpPassivesAddUpAfterEveryAction) {
    PassiveBench bench;
    bench.SetCharacter(1000, 100, 10, 100, 10);
    // Each strength is cut before use: 10 % of 1000 gives 100, 5.9 counts as 5 and gives 50, and
    // the two add up to 150.
    bench.Equip({bench.Passive(PlusStage::Hp恢復, 10), nullptr, bench.Passive(PlusStage::Hp恢復, 5.9f)});
    bench.SetUpPass();
    BattleManager& m = *bench.scene.manager;
    EXPECT_FLOAT_EQ(m.recoverHp, 150);
    EXPECT_EQ(m.MagicPlustSlotPercent[0], 10);
    EXPECT_EQ(m.MagicPlustSlotPercent[2], 5);

    // One normal attack against a sturdy enemy, the player's turn coming straight back.
    bench.scene.Face(bench.scene.foe);
    bench.scene.PlayerAlwaysFaster();
    // Far enough below the maximum of 1000 for the full 150 to fit, so the cap plays no part here.
    m.playerCurrentHp = 500;
    bench.scene.tester.random.PushFloat(0.85f);
    // Called ahead of the attack to set up its number of hits; the test drives the turn by hand
    // and keeps this order.
    m.CheckMultipleHit();
    m.AttackButtonClicked(0);
    bench.scene.tester.Run(1);
    EXPECT_FLOAT_EQ(m.playerCurrentHp, 650);
    EXPECT_EQ(bench.scene.LogCount("恢復了<color=#53FF53>150</color>HP"), 1);
    // Both last entries are checked, because the recovery has to be written before the player's
    // next turn is announced.
    const std::vector<std::string> log = bench.scene.Log();
    EXPECT_EQ(log.back(), "<color=yellow>你</color>展開了行動。") << "the next turn follows the recovery";
    EXPECT_EQ(log[log.size() - 2], "恢復了<color=#53FF53>150</color>HP");
}

struct OrderCase {
    const char* name;
    bool recoveryFirst;
    float recoverHp;
};

class PassiveRecoveryOrder : public ::testing::TestWithParam<OrderCase> {};

// 10 % recovery with a 50 % HP-and-MP passive on 1000 HP: the recovery sees the bonus only when it comes later.
TEST_P(PassiveRecoveryOrder, UsesTheMaximumTheEarlierSlotsLeft) {
    const OrderCase& c = GetParam();
    PassiveBench bench;
    bench.SetCharacter(1000, 100, 10, 100, 10);
    const MagicMaterial* recovery = bench.Passive(PlusStage::Hp恢復, 10);
    const MagicMaterial* bonus = bench.Passive(PlusStage::Hp和Mp, 50);
    // The same two skills in either order; their slots are the only difference between the rows.
    // With the bonus first the recovery is 10 % of 1500, otherwise 10 % of 1000.
    if (c.recoveryFirst) bench.Equip({recovery, bonus, nullptr});
    else bench.Equip({bonus, recovery, nullptr});
    bench.SetUpPass();
    EXPECT_FLOAT_EQ(bench.scene.manager->recoverHp, c.recoverHp);
    // The final maximum is the same either way, which shows that just the recovery amount depends
    // on the slot order.
    EXPECT_FLOAT_EQ(bench.scene.manager->playerMaxHp, 1500);
}

INSTANTIATE_TEST_SUITE_P(Passives, PassiveRecoveryOrder,
                         ::testing::Values(OrderCase{"RecoveryBeforeTheBonus", true, 100},
                                           OrderCase{"RecoveryAfterTheBonus", false, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PassiveRecovery, CountsTheSoulBonusInTheMaximum) {
    PassiveBench bench;
    // The soul has to be in place before SetCharacter, whose SetStatus call works it into the
    // battle values. Its 20 % lifts 1000 HP to 1200, so a 10 % recovery gives 120, while MP
    // without a soul gives 50 of 500.
    bench.scene.soul->Soul1 = 2;  // HP
    bench.scene.soul->Soul1_ = 20;
    bench.SetCharacter(1000, 500, 10, 100, 10);
    bench.Equip({bench.Passive(PlusStage::HP和Mp恢復, 10), nullptr, nullptr});
    bench.SetUpPass();
    EXPECT_FLOAT_EQ(bench.scene.manager->recoverHp, 120);
    EXPECT_FLOAT_EQ(bench.scene.manager->recoverMp, 50);
}

// ---------------------------------------------------------------- the end of every action

struct RestoreCase {
    const char* name;
    // Amounts per action as the set-up pass would leave them; a zero means that kind of recovery
    // is absent and its part of the log line is left out.
    float recoverHp, recoverMp;
    float hp, mp;             // current, of a maximum of 1000 HP and 200 MP
    float hpAfter, mpAfter;
    const char* line;         // the battle-log line, "" for none
};

class PassiveRestore : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(PassiveRestore, RestoresUpToTheMaximumAndWritesTheAmounts) {
    const RestoreCase& c = GetParam();
    PassiveBench bench;
    BattleManager& m = *bench.scene.manager;
    // The fields are written directly, with no skill equipped and no set-up pass, so a failure
    // here points at the restore step and not at how the amounts were worked out.
    m.playerMaxHp = 1000;
    m.PlayerMaxMp = 200;
    m.playerCurrentHp = c.hp;
    m.PlayerCurrentMp = c.mp;
    m.recoverHp = c.recoverHp;
    m.recoverMp = c.recoverMp;
    bench.scene.tester.lines.clear();
    // The battle log may already hold lines from the scene's set-up, so the checks count from this
    // length.
    const std::size_t before = bench.scene.Log().size();
    m.RecoverHpandMp();

    EXPECT_FLOAT_EQ(m.playerCurrentHp, c.hpAfter);
    EXPECT_FLOAT_EQ(m.PlayerCurrentMp, c.mpAfter);
    // Expected in each row, even the one that recovers nothing: the engine log notes the call,
    // while the battle log stays silent when both amounts are zero.
    EXPECT_TRUE(bench.scene.tester.HasLine("recov發動"));
    const std::vector<std::string> log = bench.scene.Log();
    if (*c.line) {
        ASSERT_EQ(log.size(), before + 1);
        EXPECT_EQ(log.back(), c.line);
    } else {
        EXPECT_EQ(log.size(), before);
    }
}

// The log shows the nominal amount, not the gain: from 900 of 1000 HP only 100 is restored, yet
// the line says 150. The combined text ends in a full stop and the single ones do not, so the
// strings must match exactly.
INSTANTIATE_TEST_SUITE_P(Passives, PassiveRestore,
    ::testing::Values(
        RestoreCase{"HpAndMp", 150, 20, 500, 100, 650, 120, "恢復了<color=#53FF53>150</color>HP和<color=#46A3FF>20</color>MP。"},
        RestoreCase{"HpOnly", 150, 0, 500, 100, 650, 100, "恢復了<color=#53FF53>150</color>HP"},
        RestoreCase{"MpOnly", 0, 20, 500, 100, 500, 120, "恢復了<color=#46A3FF>20</color>MP"},
        RestoreCase{"NoRecoveryNoLine", 0, 0, 500, 100, 500, 100, ""},
        RestoreCase{"CappedAtTheMaximum", 150, 20, 900, 190, 1000, 200,
                    "恢復了<color=#53FF53>150</color>HP和<color=#46A3FF>20</color>MP。"},
        RestoreCase{"FullStillShowsTheAmounts", 150, 20, 1000, 200, 1000, 200,
                    "恢復了<color=#53FF53>150</color>HP和<color=#46A3FF>20</color>MP。"},
        // A shield or a skill may leave the current value above the maximum; recovery does not pull it down.
        RestoreCase{"AboveTheMaximumIsLeftAlone", 150, 20, 1200, 300, 1200, 300,
                    "恢復了<color=#53FF53>150</color>HP和<color=#46A3FF>20</color>MP。"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- random infliction after every hit

struct InflictCase {
    const char* name;
    int passives;             // infliction passives equipped, in slots 0 and 2
    // Compared with a roll that must be strictly below it: at 15 a roll of 14 inflicts and a roll
    // of 15 misses.
    int chance;               // 異常賦予機率
    // Each infliction passive takes one roll against the chance and, only on success, a second one
    // for the state index. A miss thus uses one number, not two.
    std::vector<int> rolls;   // the scripted whole numbers, in draw order
    // Remaining turns by state index after the call. A row written as {} starts all twelve at
    // zero, meaning that nothing was inflicted.
    std::array<int, 12> states;
    std::vector<std::string> lines;
};

class PassiveInfliction : public ::testing::TestWithParam<InflictCase> {};

TEST_P(PassiveInfliction, RollsOncePerPassiveBelowTheChance) {
    const InflictCase& c = GetParam();
    PassiveBench bench;
    BattleTestScene& scene = bench.scene;
    scene.Face(scene.foe);
    const MagicMaterial* inflict = bench.Passive(PlusStage::異常賦予, 15);
    const MagicMaterial* other = bench.Passive(PlusStage::熟練度, 15);
    // Slot 1 never holds an infliction passive, so with two of them the search must go on past an
    // unrelated skill. The same skill sits in both slots, which shows that slots are counted and
    // not distinct skills.
    bench.Equip({c.passives >= 1 ? inflict : other, other, c.passives >= 2 ? inflict : nullptr});
    // Set by hand, since no set-up pass runs here. The strength of 15 on the skills has no part in
    // the result; a row is free to pair one passive with a chance of 0.
    scene.manager->異常賦予機率 = c.chance;
    for (int roll : c.rolls) scene.tester.random.PushInt(roll);
    const std::size_t before = scene.Log().size();
    scene.tester.lines.clear();
    scene.manager->PassiveRandomAbnormal();  // a draw beyond the scripted ones throws

    for (int i = 0; i < Enemy_battleScene::kStateCount; ++i)
        EXPECT_EQ(scene.manager->enemy.State(i), c.states[static_cast<std::size_t>(i)]) << "state index " << i;
    const std::vector<std::string> log = scene.Log();
    // Compares everything written since the call, so a surplus or reordered line fails as well as
    // a missing one.
    EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(before), log.end()), c.lines);
    EXPECT_TRUE(scene.tester.HasLine((c.passives >= 1 ? inflict : other)->Magicname + "is slot 0 name"));
    EXPECT_THROW(scene.tester.random.Range(0, 1), std::logic_error) << "every scripted roll was drawn";
}

// In the last row but one, 5 and 6 are both below 30 and both draw index 10, so the state stacks
// to 2 while each line still reports one turn. In the last row 5 succeeds and draws index 7, then
// 30 is not below 30 and no further number is taken.
INSTANTIATE_TEST_SUITE_P(Passives, PassiveInfliction,
    ::testing::Values(
        InflictCase{"BelowTheChanceInflictsOneTurn", 1, 15, {14, 11}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                    {"賦予敵人 沉睡(1回)"}},
        InflictCase{"AtTheChanceMisses", 1, 15, {15}, {}, {}},
        InflictCase{"FirstStateIndex", 1, 15, {0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {"賦予敵人 呼吸困難(1回)"}},
        InflictCase{"ZeroChanceNeverInflicts", 1, 0, {0}, {}, {}},
        InflictCase{"NoInflictionPassiveDrawsNothing", 0, 90, {}, {}, {}},
        InflictCase{"TwoPassivesTwoStatesOnOneHit", 2, 30, {0, 2, 29, 3}, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
                    {"賦予敵人 灼燒(1回)", "賦予敵人 流血(1回)"}},
        InflictCase{"TwoPassivesSameStateTwice", 2, 30, {5, 10, 6, 10}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0},
                    {"賦予敵人 弱化(1回)", "賦予敵人 弱化(1回)"}},
        InflictCase{"TwoPassivesSecondMisses", 2, 30, {5, 7, 30}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
                    {"賦予敵人 污染(1回)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PassiveInfliction, FollowsEveryHitAndShowsInTheEnemyStatus) {
    PassiveBench bench;
    BattleTestScene& scene = bench.scene;
    bench.Equip({bench.Passive(PlusStage::異常賦予, 100), nullptr, nullptr});
    bench.SetUpPass();
    scene.Face(scene.foe);
    scene.PlayerAlwaysFaster();
    BattleManager& m = *scene.manager;
    m.PlayerCurrentMp = 50;
    scene.tester.random.PushFloat(0.85f);  // the strike
    scene.tester.random.PushInt(99);       // the infliction roll: 99 is below 100
    scene.tester.random.PushInt(2);        // burning
    m.CheckMultipleHit();
    m.AttackButtonClicked(0);
    scene.tester.Run(1);

    EXPECT_EQ(m.enemy.灼燒, 1);
    const std::vector<std::string> log = scene.Log();
    const auto hit = std::find_if(log.begin(), log.end(),
                                  [](const std::string& line) { return line.find("對敵人造成了") != std::string::npos; });
    ASSERT_NE(hit, log.end());
    ASSERT_NE(hit + 1, log.end());
    EXPECT_EQ(*(hit + 1), "賦予敵人 灼燒(1回)");
    EXPECT_NE(m.view.abnormalText->Text().find("灼燒"), std::string::npos);
}

// ---------------------------------------------------------------- the box of time

// How many 1/60 s frames the enemy needs from the start of its turn to its attack (its first wait is 1 s).
int FramesToEnemyAttack(bool boxOfTime) {
    PassiveBench bench;
    BattleTestScene& scene = bench.scene;
    // The strength is 0 because this kind doubles the time scale whatever its percentage.
    bench.Equip({boxOfTime ? bench.Passive(PlusStage::時之匣, 0) : nullptr, nullptr, nullptr});
    bench.SetUpPass();
    scene.Face(scene.foe);
    scene.tester.random.PushInt(50);    // which attack name
    scene.tester.random.PushFloat(1);   // the damage
    scene.tester.random.PushFloat(1);   // the fallback
    scene.manager->StartSequence(scene.manager->EnemyTurn());
    // The limit of 600 frames is ten seconds of real frames, well past the one-second wait, so a
    // turn that never attacks ends the loop instead of hanging the test.
    for (int frame = 1; frame <= 600; ++frame) {
        scene.tester.Frame();
        if (scene.LogCount("敵人發動") > 0) return frame;
    }
    // Lies outside both accepted ranges in the test below, so a missing attack is reported as a
    // failure.
    return -1;
}

// With the time scale at 2 each frame counts as 1/30 s, so the one-second wait takes 30 frames
// instead of 60. The tolerance of one frame allows for where the wait ends between two frames.
TEST(PassiveBoxOfTime, HalvesTheEnemysWaits) {
    const int plain = FramesToEnemyAttack(false);
    const int boxed = FramesToEnemyAttack(true);
    EXPECT_NEAR(plain, 60, 1);
    EXPECT_NEAR(boxed, 30, 1);
}

}  // namespace
