#pragma once
#include <array>

#include "content/enemyState.h"
#include "engine/Component.h"

class AutoBattleSwitch;
class BattleManager;
struct MagicMaterial;

// The battle screen's auto-battle player. While the kept switch is on, each time the player may act
// (the normal attack is offered) it waits a moment, as a player would, then clicks the action button of
// the strongest ready skill, or the attack's: the very buttons a finger taps, so their enabling, costs
// and the battle's own waits all hold. It owns nothing; the controller's buttons and slots are read.
class AutoBattle : public engine::Component {
public:
    // Scaled seconds between the turn being offered and the press, at the battle's own pace (halved at
    // ×2): the log stays readable and a tap on the switch can still stop the press.
    static constexpr float kThinkSeconds = 0.4f;

    // One equip slot as the choice sees it: its skill (or none) and whether a press would cast it now.
    struct SlotOption {
        const MagicMaterial* skill = nullptr;
        bool ready = false;
    };
    // The damage one press of `skill` can be counted on for against an enemy of element `enemy`, in units
    // of the player's power: the skill's power times its element's matchup. Chances and conditions
    // (combos, states to consume, shields) are left out, as nothing tells before the press whether they come.
    static float PressStrength(const MagicMaterial& skill, enemyState enemy);
    // The action to press: 1..3 for the strongest ready active skill, 0 for the normal attack.
    static int StrongestSlot(const std::array<SlotOption, 3>& slots, enemyState enemy);

    AutoBattle(BattleManager& manager, AutoBattleSwitch& choice);

    void Update() override;
    // Frames keep coming while a press is pending, so an idle window still counts the wait down.
    bool WantsFrames() const override;
    bool Resting() const override { return waited_ == 0 && !MayAct(); }

private:
    // The switch is on and the normal attack is offered.
    bool MayAct() const;
    std::array<SlotOption, 3> Options() const;

    BattleManager& manager_;
    AutoBattleSwitch& switch_;
    float waited_ = 0;
};
