#pragma once
#include <functional>
#include <vector>

#include "content/DrawPool.h"
#include "content/MagicMaterial.h"
#include "content/magicState.h"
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
// crystals. It holds the seven draw pools (from the content), the slot and
// result controls the screen supplies, and the two records, found when the
// screen opens.
class CompoundManager : public engine::Component {
public:
    static constexpr int kSlotA = 0;
    static constexpr int kSlotB = 1;
    static constexpr float kRunSpeed = 3;  // the animation's speed for every draw of a run but its last
    static constexpr const char* kDrawState = "Getmagic";
    static constexpr const char* kIdleState = "Getmagic_idle";

    explicit CompoundManager(const GameContent& content);

    ButtonMaterial* slotAbut = nullptr;
    const CompoundMaterial* slotA = nullptr;
    engine::Label* TextSlota = nullptr;
    ButtonMaterial* slotBbut = nullptr;
    const CompoundMaterial* slotB = nullptr;
    engine::Label* TextSlotb = nullptr;
    engine::Control* CompundButton = nullptr;
    int Drawnumber = 0;
    engine::Control* TenCompundButton = nullptr;
    int slotid = kSlotA;
    Player_materials* pmat = nullptr;
    PlayerSys* player = nullptr;
    engine::Animator* drawanim = nullptr;

    std::vector<const MagicMaterial*> fire, water, wind, sand, light, dark, passive;
    const MagicMaterial* ResultMagic = nullptr;
    engine::Label* ResultmagicName = nullptr;
    engine::Label* ResultmagicDescription = nullptr;
    CreateMagic_animSFX* drawSound = nullptr;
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
    // Shows the drawn skill, owns it or converts the duplicate, and saves the inventory.
    void GetMagic(int magicid);
    void 重複轉換為mana();

    // One draw can be made: two different materials are in stock (a draw spends one of each, nothing else).
    static bool DrawPossible(const Player_materials& inventory);
    // The element a material gives a draw from slot A: 無 for the crystals.
    static magicState ElementOf(int materialNumber);
    // The pool of an element; the passive pool for 無.
    static DrawPool PoolOf(magicState element);
    const std::vector<const MagicMaterial*>& Records(DrawPool pool) const;

private:
    // One draw with the animation at `speed`, then one item of each slotted material spent.
    void DrawAndSpend(float speed);
    // The tier of a sum, rolling when the sum's table asks for a roll; the roll is -1 when none is made.
    int RollTier(int sum, int& roll);
};
