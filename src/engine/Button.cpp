#include "engine/Button.h"

namespace engine {

Button::Button(std::string id, Rect rect, std::string caption, float fontSize)
    : Control(std::move(id), rect), caption_("", {0, 0, rect.w, rect.h}, std::move(caption), fontSize) {
    interactable_ = true;
    AdoptPart(caption_);
    caption_.align = Align::Center;
    caption_.verticalAlign = Align::Center;
    cornerRadius = 14;
}

void Button::Click() {
    if (!Clickable()) return;
    // Listeners may change the screen; copy so a listener added during the call waits for the next click.
    auto listeners = listeners_;
    for (auto& listener : listeners) listener();
}

}  // namespace engine
