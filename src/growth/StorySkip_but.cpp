#include "growth/StorySkip_but.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Flowchart.h"
#include "engine/ViewBinding.h"

StorySkip_butView StorySkip_butView::Bind(engine::Control& root) {
    return {engine::BoundControl<engine::Button>(root, "story/skip"),
            engine::BoundControl<engine::Control>(root, "story/skip_ask")};
}

void StorySkip_but::OnOpen() { SetBlock(blockid, askFirst); }

void StorySkip_but::OnClick() {
    if (blockid.empty()) return;
    if (askFirst) {
        view.question.SetVisible(true);
        return;
    }
    ConfirmSkip();
}

void StorySkip_but::ConfirmSkip() {
    view.question.SetVisible(false);
    if (blockid.empty()) return;
    askFirst = false;
    fc.SetSkipTarget(blockid);
    fc.Skip();
}

void StorySkip_but::CancelSkip() { view.question.SetVisible(false); }

void StorySkip_but::SetBlock(std::string block, bool ask) {
    blockid = std::move(block);
    askFirst = ask;
    view.button.SetInteractable(!blockid.empty());
}
