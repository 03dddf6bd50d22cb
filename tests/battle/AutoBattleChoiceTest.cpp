#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "battle/AutoBattle.h"
#include "battle/BattleTestScene.h"
#include "content/MagicMaterial.h"

namespace {

// One slot of a case: its skill's element, power and kind, and whether a press would cast it now.
struct Slot {
    magicState element = magicState::無;
    float power = 0;
    bool ready = false;
    magicSlot kind = magicSlot::主動;
};
// Zero power together with not ready is the pair the test body reads as nothing equipped. A row
// therefore cannot describe an equipped, unready skill of zero power.
constexpr Slot kEmpty{};

struct ChoiceCase {
    const char* name;
    std::array<Slot, 3> slots;
    enemyState enemy;
    int pressed;  // 0 the normal attack, 1..3 a slot
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ChoiceCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class StrongestSlot : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(StrongestSlot, PicksTheHighestExpectedDamageAmongTheReadySkills) {
    const ChoiceCase& c = GetParam();
    std::array<MagicMaterial, 3> skills;
    // The options point into the skills array, which must stay in place and alive until
    // StrongestSlot has returned.
    std::array<AutoBattle::SlotOption, 3> options;
    for (std::size_t i = 0; i < 3; ++i) {
        const Slot& slot = c.slots[i];
        // Both conditions are needed: a ready skill of zero power is still equipped and has to
        // reach the chooser, as the last row expects. A skipped slot keeps its default-constructed
        // option.
        if (slot.power == 0 && !slot.ready) continue;  // nothing equipped
        skills[i].magicId = 1003 + static_cast<int>(i);
        skills[i].mState = slot.element;
        skills[i].Power = slot.power;
        skills[i].slotState = slot.kind;
        options[i] = {&skills[i], slot.ready};
    }
    EXPECT_EQ(AutoBattle::StrongestSlot(options, c.enemy), c.pressed);
}

using E = enemyState;
using M = magicState;
// Expected values count slots from 1, so a result of 2 is index 1 in the array. The numbers are
// kept close to make the matchup decide: fire on water gives 44 x 0.75 = 33, just under the
// elementless 34. Against the boss the raw powers stand, so 50 beats 44.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrongestSlot,
    ::testing::Values(
        ChoiceCase{"NothingEquipped", {kEmpty, kEmpty, kEmpty}, E::水, 0},
        ChoiceCase{"NoSkillReady", {Slot{M::無, 60, false}, Slot{M::火, 40, false}, kEmpty}, E::水, 0},
        ChoiceCase{"TheOnlyReadySkill", {kEmpty, kEmpty, Slot{M::無, 26, true}}, E::水, 3},
        ChoiceCase{"HigherPowerWins", {Slot{M::無, 26, true}, Slot{M::無, 60, true}, Slot{M::無, 30, true}}, E::火, 2},
        ChoiceCase{"AStrongerSkillNotReadyIsPassedOver",
                   {Slot{M::無, 26, true}, Slot{M::無, 110, false}, kEmpty}, E::火, 1},
        // Earth is strong on water (26 x 1.5 = 39), fire weak (44 x 0.75 = 33).
        ChoiceCase{"TheStrongElementBeatsMorePower", {Slot{M::火, 44, true}, Slot{M::土, 26, true}, kEmpty}, E::水, 2},
        ChoiceCase{"TheWeakElementLosesToLessPower",
                   {Slot{M::火, 44, true}, Slot{M::無, 34, true}, kEmpty}, E::水, 2},
        ChoiceCase{"ABossHasNoMatchup", {Slot{M::光, 44, true}, Slot{M::暗, 50, true}, kEmpty}, E::BOSS, 2},
        ChoiceCase{"TiesGoToTheLowerSlot", {kEmpty, Slot{M::無, 30, true}, Slot{M::無, 30, true}}, E::土, 2},
        ChoiceCase{"AnEqualMatchupTieToo", {Slot{M::風, 30, true}, Slot{M::無, 30, true}, kEmpty}, E::暗, 1},
        ChoiceCase{"APassiveIsNeverPressed",
                   {Slot{M::無, 90, true, magicSlot::被動}, Slot{M::無, 26, true}, kEmpty}, E::水, 2},
        ChoiceCase{"AZeroPowerSkillStillBeatsTheAttack", {Slot{M::風, 0, true}, kEmpty, kEmpty}, E::水, 1}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// What BattleManager::SlotReady answers, which the auto-battle asks before it picks a skill.
struct ReadyCase {
    const char* name;
    // Counted from 0, unlike the pressed value in ChoiceCase, which keeps 0 for the normal attack.
    int slot;
    int skillId;  // equipped in `slot` when it is 0..2; 0 for none
    float mp;
    bool ready;
    // Last and defaulted, so that rows about other skills can leave it out of their braces.
    int overheat = 0;
};
void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.name; }

constexpr int kOverheatCannon = 1018;

class SlotReady : public ::testing::TestWithParam<ReadyCase> {};

TEST_P(SlotReady, AsksTheCostAndTheSkillAPressWouldCast) {
    const ReadyCase& c = GetParam();
    BattleTestScene scene;
    MagicMaterial cannon;  // not in the test content: 20 MP, and half the MP and a running overheat
    cannon.magicId = kOverheatCannon;
    cannon.slotState = magicSlot::主動;
    cannon.DesMana = 20;
    // Equip indexes the slot array without a range check, so the rows with slots 3 and -1 go to
    // SlotReady alone. The cannon's rows clear the slot here and place the local skill next.
    if (c.slot >= 0 && c.slot < 3) scene.Equip(c.slot, c.skillId == kOverheatCannon ? 0 : c.skillId);
    if (c.skillId == kOverheatCannon) scene.manager->magicSlot[static_cast<std::size_t>(c.slot)] = &cannon;
    // With a maximum of 100, half is 50. The cannon's rows at 50 and 49 MP both cover its cost of
    // 20, so the refusal at 49 can only come from the half-MP rule.
    scene.manager->PlayerMaxMp = 100;
    scene.manager->PlayerCurrentMp = c.mp;
    scene.player->過熱 = c.overheat;
    const float mpBefore = scene.manager->PlayerCurrentMp;
    EXPECT_EQ(scene.manager->SlotReady(c.slot), c.ready);
    EXPECT_EQ(scene.manager->PlayerCurrentMp, mpBefore) << "asking spends nothing";
    EXPECT_EQ(scene.manager->RunningSequences(), 0u) << "asking strikes nothing";
}

constexpr int kFireArrow = BattleTestScene::kFireArrow;  // 10 MP
// The 9.5 row shows that fractional MP is not rounded up to the cost of 10. The cannon without
// overheat has full MP, which leaves the missing overheat as the reason for its refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotReady,
    ::testing::Values(ReadyCase{"EmptySlot", 0, 0, 100, false},
                      ReadyCase{"ExactlyItsCost", 1, kFireArrow, 10, true},
                      ReadyCase{"BelowItsCost", 2, kFireArrow, 9.5f, false},
                      ReadyCase{"APassive", 0, BattleTestScene::kElementless, 100, false},
                      ReadyCase{"NoSuchSlot", 3, kFireArrow, 100, false},
                      ReadyCase{"ANegativeSlot", -1, kFireArrow, 100, false},
                      ReadyCase{"TheCannonOverheatedWithHalfTheMp", 0, kOverheatCannon, 50, true, 1},
                      ReadyCase{"TheCannonNotOverheated", 0, kOverheatCannon, 100, false, 0},
                      ReadyCase{"TheCannonBelowHalfTheMp", 0, kOverheatCannon, 49, false, 1}),
    [](const ::testing::TestParamInfo<ReadyCase>& info) { return std::string(info.param.name); });

}  // namespace
