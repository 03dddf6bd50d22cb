#include "equipment/Skill_Seperatebutton.h"

#include "content/MagicMaterial.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "equipment/Magic_adapter.h"

Skill_Seperatebutton::Skill_Seperatebutton(Magic_adapter& book, const MagicMaterial* skill, engine::Button& button)
    : mymagic(skill), mytext(&button.Caption()), myself(&button), book_(book) {}

void Skill_Seperatebutton::ClickmySelf() {
    if (mymagic) book_.SetDes(*mymagic);
}

void Skill_Seperatebutton::CheckSlot() {
    const bool owned = amount != 0 && mymagic;
    if (mytext) {
        mytext->SetText(owned ? mymagic->Magicname : kUnknown);
        mytext->color = owned ? nameColor : unknownColor;
    }
    if (!owned && myself) myself->SetInteractable(false);
    if (elementIcon) elementIcon->SetVisible(owned);
    if (classMark) classMark->SetVisible(owned);
}

void Skill_Seperatebutton::SetTint(engine::Color color) {
    if (!myself) return;
    myself->tint = color;
    myself->disabledTint = color;
    myself->MarkDirty();
}

void Skill_Seperatebutton::SetNew(bool isNew) {
    new_ = isNew;
    if (newMark) newMark->SetVisible(isNew && !(equippedMark && equippedMark->Visible()));
}
