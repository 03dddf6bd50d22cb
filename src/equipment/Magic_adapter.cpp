#include "equipment/Magic_adapter.h"

#include <algorithm>
#include <string>
#include <utility>

#include "content/MagicClass.h"
#include "content/MagicMaterial.h"
#include "engine/ViewBinding.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "equipment/SkillFigures.h"
#include "equipment/Skill_Seperatebutton.h"
#include "records/Player_materials.h"

namespace {

// One slot's fields in the book and in the inventory, so every slot rule is written once; its panel is
// the view's panels[slot].
struct SlotFields {
    const MagicMaterial* Magic_adapter::*screen;
    std::int32_t Magic_adapter::*id;
    std::int32_t Player_materials::*inventoryId;
    const MagicMaterial* Player_materials::*inventoryMagic;
};

constexpr SlotFields kSlotFields[Magic_adapter::kSlots] = {
    {&Magic_adapter::M_skill01, &Magic_adapter::skill01, &Player_materials::Skill01, &Player_materials::magic_A},
    {&Magic_adapter::M_skill02, &Magic_adapter::skill02, &Player_materials::Skill02, &Player_materials::magic_B},
    {&Magic_adapter::M_skill03, &Magic_adapter::skill03, &Player_materials::Skill03, &Player_materials::magic_C},
};

// EquitSlotNumber is stored unchecked, so this test has to come before it indexes kSlotFields.
bool IsSlot(int s) { return s >= 0 && s < Magic_adapter::kSlots; }

// The colours of the classes 1..5, grey, green, blue, purple and gold as the soul tiers, light enough on the cards.
constexpr const char* kClassColors[] = {"#C9CFDB", "#6EE07F", "#5CB2FF", "#C58CFF", "#FFC93C"};

// What a skill is, after its name: "火屬性・主動技能・" and its class mark.
std::string Kind(const MagicMaterial& skill) {
    // Every slot state other than 被動 reads as an active skill.
    const char* kind = skill.slotState == magicSlot::被動 ? "被動技能" : "主動技能";
    return std::string(magicStateName(skill.mState)) + "屬性・" + kind + "・" + Magic_adapter::ClassMark(skill.magicId);
}

}  // namespace

Magic_adapter::View Magic_adapter::View::Bind(engine::Control& root) {
    using engine::BoundControl;
    std::array<engine::Label*, kSlots> panels{};
    std::array<engine::Control*, kSlots> frames{};
    for (int s = 0; s < kSlots; ++s) {
        const std::string id = "book/slot-" + std::to_string(s + 1);
        frames[static_cast<std::size_t>(s)] = &BoundControl<engine::Control>(root, id);
        panels[static_cast<std::size_t>(s)] = &BoundControl<engine::Label>(root, id + "_name");
    }
    return {BoundControl<engine::Label>(root, "book/description"),
            BoundControl<engine::Control>(root, "book/unequip"),
            panels,
            BoundControl<engine::Button>(root, "book/equip"),
            BoundControl<engine::Label>(root, "book/picked_name"),
            BoundControl<engine::Label>(root, "book/figures"),
            frames};
}

std::string Magic_adapter::ClassMark(int magicId) {
    const int magicClass = MagicClass::Of(magicId);
    // This also guards the colour index: class 3 takes kClassColors[2], "#5CB2FF", and three
    // stars, while class 0 or 6 gives no mark.
    if (magicClass < 1 || magicClass > 5) return "";
    std::string stars;
    for (int i = 0; i < magicClass; ++i) stars += "★";
    return std::string("<color=") + kClassColors[magicClass - 1] + ">" + stars + "</color>";
}

std::array<int, Magic_adapter::kEntries> Magic_adapter::DisplayOrder(const std::function<bool(int magicId)>& owned) {
    std::array<int, kEntries> order{};
    std::size_t next = 0;
    for (const auto& [first, end] : {std::pair{0, kActiveEntries}, std::pair{kActiveEntries, kEntries}})
        for (const bool ownedPass : {true, false})
            for (int n = first; n < end; ++n)
                if (owned(EntrySkillId(n)) == ownedPass) order[next++] = n;
    return order;
}

void Magic_adapter::OnOpen() {
    playermagic = GetEngine().Find<Player_materials>();
    ShowDescription(nullptr);
    getSkillData();
    Setbutton();
    CrcPanelSkillText();
    MarkChosenSlot();
    TakeNewSkills();
    const int newest = NewestEntry();
    if (arrange)
        arrange(DisplayOrder([this](int magicId) { return playermagic && playermagic->M(magicId) != 0; }), newest);
    if (newest >= 0) allMagicbut[static_cast<std::size_t>(newest)]->ClickmySelf();
}

void Magic_adapter::TakeNewSkills() {
    if (!playermagic) return;
    newSkills = std::move(playermagic->newSkills);
    playermagic->newSkills.clear();
    for (int n = 0; n < kEntries; ++n)
        if (Skill_Seperatebutton* entry = allMagicbut[static_cast<std::size_t>(n)])
            entry->SetNew(std::find(newSkills.begin(), newSkills.end(), EntrySkillId(n)) != newSkills.end());
    // Seen now: the home screen's mark on the book goes, and stays gone after a restart.
    if (!newSkills.empty()) playermagic->SaveMat();
}

int Magic_adapter::NewestEntry() const {
    for (auto id = newSkills.rbegin(); id != newSkills.rend(); ++id)
        for (int n = 0; n < kEntries; ++n) {
            const Skill_Seperatebutton* entry = allMagicbut[static_cast<std::size_t>(n)];
            if (EntrySkillId(n) == *id && entry && entry->mymagic && entry->amount != 0) return n;
        }
    return -1;
}

void Magic_adapter::getSkillData() {
    if (!playermagic) return;
    for (const SlotFields& f : kSlotFields) this->*f.id = playermagic->*f.inventoryId;
    // Each slot is tested for itself: a record that matches two slots fills both.
    for (const MagicMaterial* record : allSkills) {
        if (!record) continue;
        for (const SlotFields& f : kSlotFields)
            if (this->*f.id != 0 && this->*f.id == record->magicId) {
                // Id 0 is an empty slot and is not matched. The record goes to the inventory as
                // well, where CrcPanelSkillText and SkillSet read it.
                this->*f.screen = record;
                playermagic->*f.inventoryMagic = record;
            }
    }
}

void Magic_adapter::Setbutton() {
    // Entry 54 asks for skill 1057 and entry 55 for 1100; without an inventory every amount is 0.
    for (int n = 0; n < kEntries; ++n)
        if (Skill_Seperatebutton* entry = allMagicbut[static_cast<std::size_t>(n)])
            entry->amount = playermagic ? playermagic->M(EntrySkillId(n)) : 0;
    // The refresh after this reads the amounts, so they are all filled first.
    skillTextCheck();
    CheckEquitButton_Interac();
}

void Magic_adapter::skillTextCheck() {
    for (int s = 0; s < kSlots; ++s) {
        const MagicMaterial* skill = this->*kSlotFields[s].screen;
        PanelOf(s).SetText(skill ? skill->Magicname : kEmptySlot);
    }
}

void Magic_adapter::CrcPanelSkillText() {
    for (int s = 0; s < kSlots; ++s) {
        const SlotFields& f = kSlotFields[s];
        const MagicMaterial* held = playermagic ? playermagic->*f.inventoryMagic : nullptr;
        PanelOf(s).SetText(this->*f.screen && held ? held->Magicname : kEmptySlot);
    }
}

engine::Label& Magic_adapter::PanelOf(int slot) const { return *Controls().panels[static_cast<std::size_t>(slot)]; }

void Magic_adapter::SetDes(const MagicMaterial& mc) {
    engine::Control& unequip = Controls().DesEquit;
    if (unequip.Visible()) unequip.SetVisible(false);
    OnlistMagic = &mc;
    ShowDescription(&mc);
    CheckEquitButton_Interac();
}

void Magic_adapter::ClickPanel(int panelID) {
    EquitSlotNumber = panelID;
    if (IsSlot(panelID)) {
        const MagicMaterial* held = this->*kSlotFields[panelID].screen;
        if (held) ShowDescription(held);
        Controls().DesEquit.SetVisible(held != nullptr);
    }
    MarkChosenSlot();
    CheckEquitButton_Interac();
}

// Moves the choice and its frame only; unlike ClickPanel it leaves the description and the unequip
// control as they are.
void Magic_adapter::SetEquitSlot(int id) {
    EquitSlotNumber = id;
    MarkChosenSlot();
}

void Magic_adapter::EquitSkill() {
    // With nothing picked there is nothing to put in: the control is disabled then, and a call does nothing.
    if (!OnlistMagic) return;
    if (IsSlot(EquitSlotNumber)) {
        const SlotFields& f = kSlotFields[EquitSlotNumber];
        this->*f.screen = OnlistMagic;
        this->*f.id = OnlistMagic->magicId;
        PanelOf(EquitSlotNumber).SetText(OnlistMagic->Magicname);
        if (playermagic) {
            playermagic->*f.inventoryId = OnlistMagic->magicId;
            playermagic->*f.inventoryMagic = OnlistMagic;
        }
        // The pick ends here: the entry is disabled as equipped, so the skill cannot go into a second slot.
        OnlistMagic = nullptr;
    }
    if (playermagic) playermagic->SaveMat();
    CheckEquitButton_Interac();
}

void Magic_adapter::DesEq_Button() {
    if (IsSlot(EquitSlotNumber)) {
        const SlotFields& f = kSlotFields[EquitSlotNumber];
        this->*f.screen = nullptr;
        PanelOf(EquitSlotNumber).SetText(kEmptySlot);
        if (playermagic) {
            playermagic->*f.inventoryId = 0;
            playermagic->*f.inventoryMagic = nullptr;
        }
    }
    ShowDescription(nullptr);
    // Saved at once, so an emptied slot is not lost when the game ends before another save.
    if (playermagic) playermagic->SaveMat();
    CheckEquitButton_Interac();
}

void Magic_adapter::SkillSet() {
    if (!playermagic) return;
    // Copies the records only: the ids and the labels stay as they were.
    for (const SlotFields& f : kSlotFields) this->*f.screen = playermagic->*f.inventoryMagic;
}

void Magic_adapter::CheckEquitButton_Interac() {
    for (Skill_Seperatebutton* entry : allMagicbut) {
        if (!entry) continue;
        const MagicMaterial* skill = entry->mymagic;
        if (skill && (skill == M_skill01 || skill == M_skill02 || skill == M_skill03)) {
            entry->SetTint(equitcolor);
            entry->myself.SetInteractable(false);
            if (entry->marks) entry->marks->equippedMark.SetVisible(true);
        } else if (entry->amount > 0) {
            entry->myself.SetInteractable(true);
            entry->SetTint(normalcolor);
            if (entry->marks) entry->marks->equippedMark.SetVisible(false);
        }
        entry->SetNew(entry->IsNew());
        entry->myself.border = skill && skill == OnlistMagic ? pickedEdge : entryEdge;
        entry->myself.MarkDirty();
    }
    RefreshEquitButton();
}

void Magic_adapter::ShowDescription(const MagicMaterial* skill) {
    const View& v = Controls();
    v.magicDes.SetText(skill ? skill->Description : "");
    v.magicFigures.SetText(skill ? SkillFigures::Line(*skill) : "");
    // Appended rather than summed: g++ 12 warns falsely (array bounds) on a temporary summed with literals.
    std::string title = skill ? skill->Magicname + "<color=#9AA6C2>　" : std::string("<color=#9AA6C2>");
    title.append(skill ? Kind(*skill) : kNothingShown).append("</color>");
    v.magicTitle.SetText(title);
}

void Magic_adapter::RefreshEquitButton() {
    engine::Button& equip = Controls().equitButton;
    equip.SetInteractable(OnlistMagic != nullptr);
    equip.SetCaption(OnlistMagic ? std::string(kEquipCaption) + "「" + OnlistMagic->Magicname + "」"
                                        : std::string(kEquipCaption));
}

void Magic_adapter::MarkChosenSlot() {
    for (int s = 0; s < kSlots; ++s) {
        engine::Control& frame = *Controls().slotFrame[static_cast<std::size_t>(s)];
        frame.border = s == EquitSlotNumber ? chosenEdge : slotEdge;
        frame.MarkDirty();
    }
}
