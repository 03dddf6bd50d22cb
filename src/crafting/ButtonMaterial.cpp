#include "crafting/ButtonMaterial.h"

#include <string>

#include "content/CompoundMaterial.h"
#include "crafting/CompoundManager.h"
#include "engine/ViewBinding.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "records/Player_materials.h"
#include "records/Saturating.h"

namespace {

std::string StockText(int amount) { return "-" + engine::NumberText::Grouped(amount) + "-   "; }

}  // namespace

ButtonMaterial::View ButtonMaterial::View::Bind(engine::Control& root, int number) {
    const std::string id = "craft/mat-" + std::to_string(number);
    auto& button = engine::BoundControl<engine::Button>(root, id);
    return {button, button.Caption(), engine::BoundControl<engine::Label>(root, id + "_amount")};
}

void ButtonMaterial::OnOpen() {
    pmat_ = GetEngine().Find<Player_materials>();
    ShowStock();
}

void ButtonMaterial::ShowStock() {
    const bool held = Amount > 0;
    view_.mybut.SetInteractable(held);
    view_.mytext.SetText(held ? myMaterial->Materialname : "???");
    view_.AmountText.SetText(held ? StockText(Amount) : "");
}

void ButtonMaterial::ClickMyself() {
    if (manager_.slotid == CompoundManager::kSlotA) {
        manager_.slotA = myMaterial;
        manager_.ResetOldBut(CompoundManager::kSlotA);
        manager_.slotAbut = this;
    } else if (manager_.slotid == CompoundManager::kSlotB) {
        manager_.slotB = myMaterial;
        manager_.ResetOldBut(CompoundManager::kSlotB);
        manager_.slotBbut = this;
    }
    view_.mybut.SetInteractable(false);
    manager_.CheckContent();
    ChangeColor(false);
    manager_.Controls().CompundButton.SetVisible(manager_.slotA && manager_.slotB);
}

void ButtonMaterial::ChangeColor(bool isnormal) {
    view_.mybut.tint = isnormal ? normal : green;
    // A slotted button cannot be tapped yet must still read as chosen, not as an empty stock.
    view_.mybut.disabledTint = isnormal ? dimmed : green;
    view_.mybut.MarkDirty();
}

void ButtonMaterial::SlotCompound() {
    DecreaseAmountandSave();
    ChangeColor(true);
    if (Amount <= 0) Amount = 0;
    view_.AmountText.SetText(StockText(Amount));
    view_.mybut.SetInteractable(Amount > 0);
}

void ButtonMaterial::DecreaseAmountandSave() {
    if (pmat_ && Player_materials::IsMaterial(myMaterial->number)) {
        std::int32_t& counter = pmat_->M(myMaterial->number);
        Amount = SaturatingAdd(counter, -1);
        counter = Amount;
    }
    if (pmat_) pmat_->SaveMat();
    ShowStock();
}
