#pragma once
#include <functional>
#include <optional>

#include "crafting/SkillDraw.h"
#include "crafting/SkillGain.h"
#include "engine/Component.h"

namespace engine {
class Animator;
class Control;
class Label;
}  // namespace engine
class ButtonMaterial;
class CreateMagic_animSFX;
class GameContent;
class Player_materials;
class PlayerSys;
struct CompoundMaterial;

// The crafting screen's controller: the two material slots, the single and
// ten-draw controls, the run of draws and the draw itself. A draw spends one
// item of each slotted material and turns them into a skill: the rarity sum
// sets the tier's odds, slot A's material the element, a second roll the pool;
// a new skill becomes owned, a duplicate turns into blue mana and red
// crystals (SkillDraw makes the draw itself). It holds the draw, the slot and
// result controls bound when the screen is built, the animation's sound
// object, and the two records, found when the screen opens.
class CompoundManager : public engine::Component {
public:
    static constexpr int kSlotA = 0;
    static constexpr int kSlotB = 1;
    static constexpr float kRunSpeed = 3;  // the animation's speed for every draw of a run but its last
    static constexpr const char* kDrawState = "Getmagic";
    static constexpr const char* kIdleState = "Getmagic_idle";

    // The controls the controller drives.
    struct View {
        engine::Label& TextSlota;
        engine::Label& TextSlotb;
        engine::Control& CompundButton;
        engine::Control& TenCompundButton;
        engine::Animator& drawanim;
        engine::Label& ResultmagicName;
        engine::Label& ResultmagicDescription;

        // The crafting screen's controls under `root`, and `circle`, the crafting circle's animator.
        static View Bind(engine::Control& root, engine::Animator& circle);
    };

    CompoundManager(const GameContent& content, CreateMagic_animSFX& drawSound);

    // Once, when the screen is built, before it opens.
    void Bind(const View& view) { view_.emplace(view); }
    const View& Controls() const { return view_.value(); }

    // The buttons and materials in the slots; empty slots hold none.
    ButtonMaterial* slotAbut = nullptr;
    const CompoundMaterial* slotA = nullptr;
    ButtonMaterial* slotBbut = nullptr;
    const CompoundMaterial* slotB = nullptr;
    int Drawnumber = 0;
    int slotid = kSlotA;
    Player_materials* pmat = nullptr;
    PlayerSys* player = nullptr;

    const MagicMaterial* ResultMagic = nullptr;
    CreateMagic_animSFX& drawSound;
    // Told after each draw has been recorded and saved: true when it gave a skill not owned before.
    std::function<void(bool newSkill)> onDrawn;

    // Set-up: finds the inventory and the player record.
    void OnOpen() override;
    void SetSlotid(int id);
    // Frees the button that filled slot A (0) or B (1): tappable again and normal-tinted.
    void ResetOldBut(int AB);
    // Refreshes the slot labels and which draw controls are shown and tappable.
    void CheckContent();
    void StartCompound(int draw);
    // Makes the next draw of the run; the last one empties the slots.
    void Compound();
    // After a draw has been presented: the next draw, or the end of the run.
    void Continue();
    // Empties both slots and hides the draw controls.
    void resetSetting();
    void GatchaMagic();
    // Shows the drawn skill, owns it or converts the duplicate (SkillGain), and saves the inventory.
    void GetMagic(int magicid);
    // Shows what a duplicate turned into and saves both records.
    void 重複轉換為mana(const SkillGain::Outcome& gain);

    // One draw can be made: two different materials are in stock (a draw spends one of each, nothing else).
    static bool DrawPossible(const Player_materials& inventory);

private:
    // One draw with the animation at `speed`, then one item of each slotted material spent.
    void DrawAndSpend(float speed);
    // The engine log's account of a draw's rolls.
    void LogRolls(const SkillDraw::Outcome& drawn);

    SkillDraw draw_;
    std::optional<View> view_;
};
