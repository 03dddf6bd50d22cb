#include "growth/CharacterCreation.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "growth/StorySc.h"
#include "records/PlayerSys.h"

void CharacterCreation::Open() {
    confirmed_.clear();
    look_ = sc_.player && sc_.player->gender != 0 ? 1 : 0;
    if (ui_.confirm) ui_.confirm->SetVisible(false);
    if (ui_.name && sc_.player) ui_.name->SetText(sc_.player->name);
    // A rebirth keeps the character's name confirmed, so "done" is one tap; typing another asks again.
    if (sc_.player && !sc_.player->name.empty() && StorySc::CleanName(sc_.player->name) == sc_.player->name &&
        Undrawable().empty())
        confirmed_ = sc_.playername = sc_.player->name;
    Refresh();
}

void CharacterCreation::NameChanged() { Refresh(); }

bool CharacterCreation::NameConfirmed() const {
    // The field is cleaned before comparing, so spaces typed around the confirmed name do not undo
    // it.
    return !confirmed_.empty() && ui_.name && StorySc::CleanName(ui_.name->Text()) == confirmed_;
}

std::vector<char32_t> CharacterCreation::Undrawable() const {
    if (!ui_.name) return {};
    return GetEngine().Undrawable(StorySc::CleanName(ui_.name->Text()));
}

void CharacterCreation::AskName() {
    if (!Undrawable().empty()) return;
    sc_.setPlayerName();
    if (sc_.playername.empty()) return;
    if (ui_.confirm) ui_.confirm->SetVisible(true);
    Refresh();
}

void CharacterCreation::ConfirmName() {
    if (sc_.playername.empty()) return;
    sc_.confirmPlayerName();
    // Copied after the controller's own confirmation, so it holds the name as the controller left
    // it.
    confirmed_ = sc_.playername;
    // The field shows the name as kept, without the spaces around it.
    if (ui_.name) ui_.name->SetText(confirmed_);
    if (ui_.confirm) ui_.confirm->SetVisible(false);
    Refresh();
}

void CharacterCreation::RejectName() {
    // confirmed_ is untouched, so a name confirmed earlier counts again once the field holds it.
    if (ui_.confirm) ui_.confirm->SetVisible(false);
    Refresh();
}

void CharacterCreation::ChooseLook(int look) {
    if (look != 0 && look != 1) return;
    look_ = look;
    Refresh();
}

void CharacterCreation::Finish() {
    // Checked here as well as on the button, so a call without a confirmed name saves nothing.
    if (!NameConfirmed()) return;
    sc_.SaveThisStatus();
    sc_.角色儲存(look_);
    if (ui_.panel) ui_.panel->SetVisible(false);
    sc_.StoryBeginnerCallBlock();
}

void CharacterCreation::Refresh() {
    const bool typed = ui_.name && !StorySc::CleanName(ui_.name->Text()).empty();
    const std::vector<char32_t> undrawable = Undrawable();
    if (ui_.nameOk) ui_.nameOk->SetInteractable(typed && undrawable.empty());
    if (ui_.confirmYes) ui_.confirmYes->SetInteractable(!sc_.playername.empty());
    const bool confirmed = NameConfirmed();
    if (ui_.done) ui_.done->SetInteractable(confirmed);
    for (std::size_t i = 0; i < ui_.lookMarks.size(); ++i)
        if (ui_.lookMarks[i]) ui_.lookMarks[i]->SetVisible(static_cast<int>(i) == look_);
    if (!ui_.nameState) return;
    if (confirmed) ui_.nameState->SetText("名字：<color=yellow>" + confirmed_ + "</color>");
    // Not quoted: the font would draw them as the very boxes the rule keeps out of names.
    else if (!undrawable.empty()) ui_.nameState->SetText("名字中有無法顯示的字，請改用其他字");
    else if (typed) ui_.nameState->SetText("按「確定」確認名字");
    else ui_.nameState->SetText("請輸入名字（1～12個字）");
}
