/*
 * Hands the stored block to the flowchart before skipping; SetBlock ties the button's usable state
 * to that block, and opening applies it once.
 */
#include "growth/StorySkip_but.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Flowchart.h"

void StorySkip_but::OnOpen() {
    if (!fc) fc = GetEngine().Find<engine::Flowchart>();
    SetBlock(blockid);
}

void StorySkip_but::OnClick() {
    if (!fc || blockid.empty()) return;
    fc->SetSkipTarget(blockid);
    fc->Skip();
}

void StorySkip_but::SetBlock(std::string block) {
    blockid = std::move(block);
    if (button) button->SetInteractable(!blockid.empty());
}
