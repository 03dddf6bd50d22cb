#include "equipment/Skill_Seperatebutton.h"

#include <string>

#include "content/MagicMaterial.h"
#include "engine/ViewBinding.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "equipment/Magic_adapter.h"

Skill_Seperatebutton::Marks Skill_Seperatebutton::Marks::Bind(engine::Button& button) {
    using engine::BoundControl;
    const std::string& id = button.Id();
    return {BoundControl<engine::Image>(button, id + "_element"), BoundControl<engine::Label>(button, id + "_class"),
            BoundControl<engine::Label>(button, id + "_equipped"), BoundControl<engine::Label>(button, id + "_new")};
}

Skill_Seperatebutton::Skill_Seperatebutton(Magic_adapter& book, const MagicMaterial* skill, engine::Button& button)
    : mymagic(skill),
      mytext(button.Caption()),
      myself(button),
      marks(skill ? std::optional<Marks>(Marks::Bind(button)) : std::nullopt),
      book_(book) {}

void Skill_Seperatebutton::ClickmySelf() {
    if (mymagic) book_.SetDes(*mymagic);
}

void Skill_Seperatebutton::CheckSlot() {
    const bool owned = amount != 0 && mymagic;
    mytext.SetText(owned ? mymagic->Magicname : kUnknown);
    mytext.color = owned ? nameColor : unknownColor;
    if (!owned) myself.SetInteractable(false);
    if (marks) {
        marks->elementIcon.SetVisible(owned);
        marks->classMark.SetVisible(owned);
    }
}

void Skill_Seperatebutton::SetTint(engine::Color color) {
    myself.tint = color;
    myself.disabledTint = color;
    myself.MarkDirty();
}

void Skill_Seperatebutton::SetNew(bool isNew) {
    new_ = isNew;
    if (marks) marks->newMark.SetVisible(isNew && !marks->equippedMark.Visible());
}
