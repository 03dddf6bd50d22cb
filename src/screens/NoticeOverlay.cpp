#include "screens/NoticeOverlay.h"

#include "engine/Engine.h"
#include "engine/Label.h"

void NoticeOverlay::ShowPending() {
    if (!GetEngine().HasNotices()) return;
    std::string text = text_.Text();
    for (auto& notice : GetEngine().TakeNotices()) {
        if (!text.empty()) text += "\n";
        text += notice;
    }
    text_.SetText(text);
    panel_.SetVisible(true);
}

void NoticeOverlay::Close() {
    panel_.SetVisible(false);
    text_.SetText("");
}
