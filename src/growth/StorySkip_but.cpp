#include "growth/StorySkip_but.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Flowchart.h"

void StorySkip_but::OnOpen() {
    if (!fc) fc = GetEngine().Find<engine::Flowchart>();
    SetBlock(blockid, askFirst);
}

void StorySkip_but::OnClick() {
    if (!fc || blockid.empty()) return;
    if (askFirst && question) {
        question->SetVisible(true);
        return;
    }
    ConfirmSkip();
}

void StorySkip_but::ConfirmSkip() {
    if (question) question->SetVisible(false);
    if (!fc || blockid.empty()) return;
    askFirst = false;
    fc->SetSkipTarget(blockid);
    fc->Skip();
}

void StorySkip_but::CancelSkip() {
    if (question) question->SetVisible(false);
}

void StorySkip_but::SetBlock(std::string block, bool ask) {
    blockid = std::move(block);
    askFirst = ask;
    if (button) button->SetInteractable(!blockid.empty());
}
