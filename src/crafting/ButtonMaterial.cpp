#include "crafting/ButtonMaterial.h"

#include <string>

#include "content/CompoundMaterial.h"
#include "crafting/CompoundManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/NumberText.h"
#include "records/Player_materials.h"
#include "records/Saturating.h"

namespace {

std::string StockText(int amount) { return "-" + engine::NumberText::Grouped(amount) + "-   "; }

void SetText(engine::Label* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

void ButtonMaterial::OnOpen() {
    pmat_ = GetEngine().Find<Player_materials>();
    manager_ = GetEngine().Find<CompoundManager>();
    ShowStock();
}

void ButtonMaterial::ShowStock() {
    const bool held = Amount > 0;
    if (mybut) mybut->SetInteractable(held);
    SetText(mytext, held && myMaterial ? myMaterial->Materialname : "???");
    SetText(AmountText, held ? StockText(Amount) : "");
}

void ButtonMaterial::ClickMyself() {
    CompoundManager* m = manager_;
    if (!m) return;
    if (m->slotid == CompoundManager::kSlotA) {
        m->slotA = myMaterial;
        m->ResetOldBut(CompoundManager::kSlotA);
        m->slotAbut = this;
    } else if (m->slotid == CompoundManager::kSlotB) {
        m->slotB = myMaterial;
        m->ResetOldBut(CompoundManager::kSlotB);
        m->slotBbut = this;
    }
    if (mybut) mybut->SetInteractable(false);
    m->CheckContent();
    ChangeColor(false);
    if (m->CompundButton) m->CompundButton->SetVisible(m->slotA && m->slotB);
}

void ButtonMaterial::ChangeColor(bool isnormal) {
    if (!mybut) return;
    mybut->tint = isnormal ? normal : green;
    // A slotted button cannot be tapped yet must still read as chosen, not as an empty stock.
    mybut->disabledTint = isnormal ? dimmed : green;
    mybut->MarkDirty();
}

void ButtonMaterial::SlotCompound() {
    DecreaseAmountandSave();
    ChangeColor(true);
    if (Amount <= 0) Amount = 0;
    SetText(AmountText, StockText(Amount));
    if (mybut) mybut->SetInteractable(Amount > 0);
}

void ButtonMaterial::DecreaseAmountandSave() {
    if (pmat_ && myMaterial && Player_materials::IsMaterial(myMaterial->number)) {
        std::int32_t& counter = pmat_->M(myMaterial->number);
        Amount = SaturatingAdd(counter, -1);
        counter = Amount;
    }
    if (pmat_) pmat_->SaveMat();
    ShowStock();
}
