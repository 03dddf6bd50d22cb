#include "battle/TestDialogueTips.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/ScrollBar.h"

void TestDialogueTips::SpawnTips(const std::string& text) {
    // The log is only for the eye: an unobserved engine (the balance simulator) shows none.
    if (GetEngine().Unobserved()) return;
    view.thevalue->SetValue(0);
    auto line = std::make_unique<engine::Label>("battle/log_line", engine::Rect{0, 0, view.target->Frame().w, tipsPerfab.height},
                                                text, tipsPerfab.fontSize);
    line->color = tipsPerfab.color;
    line->wrap = false;
    tipsnow[static_cast<std::size_t>(DataRaw)] = &view.target->Add(std::move(line));
    DataRaw += 1;
    Checkraw();
    Layout();
}

void TestDialogueTips::EnemyNameState(const std::string& word) {
    view.EnemyName->SetText(word);
}

void TestDialogueTips::Checkraw() {
    if (DataRaw < kHeld) return;
    if (tipsnow[0]) view.target->Remove(*tipsnow[0]);
    for (std::size_t i = 1; i < tipsnow.size(); ++i) tipsnow[i - 1] = tipsnow[i];
    tipsnow[kHeld - 1] = nullptr;
    DataRaw = kShown;
}

void TestDialogueTips::Layout() {
    for (int i = 0; i < DataRaw; ++i) {
        engine::Label* line = tipsnow[static_cast<std::size_t>(i)];
        if (!line) continue;
        engine::Rect frame = line->Frame();
        frame.y = static_cast<float>(i) * tipsPerfab.height;
        line->SetFrame(frame);
    }
}
