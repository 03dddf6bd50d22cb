#include "battle/AutoBattle.h"

#include "battle/AutoBattleSwitch.h"
#include "battle/BattleManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/PointerInput.h"

namespace {

// A finger could tap it now: shown, usable and the topmost control under its centre, so nothing lies
// over it (the opening story's box, the result panel, an advert).
bool Offered(engine::Engine& engine, engine::Button* button) {
    if (!button || !button->IsShown() || !button->Interactable()) return false;
    const engine::Point centre = button->ScreenRect().Center();
    engine::Control* top = engine::PointerInput::HitTest(engine.Overlay(), centre);
    if (!top && engine.CurrentScene()) top = engine::PointerInput::HitTest(engine.CurrentScene()->Root(), centre);
    return top == button;
}

}  // namespace

float AutoBattle::PressStrength(const MagicMaterial& skill, enemyState enemy) {
    return skill.Power * BattleManager::ElementFactor(skill.mState, enemy);
}

// "Strongest" is the greatest PressStrength; ties go to the lower slot.
int AutoBattle::StrongestSlot(const std::array<SlotOption, 3>& slots, enemyState enemy) {
    int best = 0;
    float bestDamage = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const MagicMaterial* skill = slots[i].skill;
        if (!slots[i].ready || !skill || skill->slotState != magicSlot::主動) continue;
        const float damage = PressStrength(*skill, enemy);
        if (best == 0 || damage > bestDamage) {
            best = static_cast<int>(i) + 1;
            bestDamage = damage;
        }
    }
    return best;
}

AutoBattle::AutoBattle(BattleManager& manager, AutoBattleSwitch& choice) : manager_(manager), switch_(choice) {}

bool AutoBattle::MayAct() const { return switch_.on && Offered(GetEngine(), manager_.view.playerActionButton[0]); }

std::array<AutoBattle::SlotOption, 3> AutoBattle::Options() const {
    std::array<SlotOption, 3> options;
    for (std::size_t i = 0; i < options.size(); ++i) {
        options[i].skill = manager_.magicSlot[i];
        options[i].ready =
            Offered(GetEngine(), manager_.view.playerActionButton[i + 1]) && manager_.SlotReady(static_cast<int>(i));
    }
    return options;
}

void AutoBattle::Update() {
    if (!MayAct()) {
        waited_ = 0;
        return;
    }
    waited_ += GetEngine().Time().deltaTime;
    if (waited_ < kThinkSeconds / switch_.Pace()) return;
    waited_ = 0;
    const int slot = StrongestSlot(Options(), manager_.enemy.Estate);
    manager_.view.playerActionButton[static_cast<std::size_t>(slot)]->Click();
}

bool AutoBattle::WantsFrames() const { return MayAct(); }
