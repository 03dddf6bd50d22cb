/*
 * Gathers the engine's pending notices into one text, fits the card around it and shows the shade.
 * Opening and updating take the same path, so a notice that arrives while the card is open joins
 * those already shown. Fit sets the scroll range that dragging then obeys, and Close empties the
 * list so that the next notice starts afresh.
 */
#include "screens/NoticeOverlay.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "records/SaveNotices.h"

namespace {

constexpr float kTop = 30;           // card edge to text
constexpr float kGap = 24;           // text to button
constexpr float kBottom = 28;        // button to card edge
constexpr float kScreenMargin = 40;  // the card never comes nearer the screen's edge
constexpr float kMinText = 190;

}  // namespace

NoticeOverlay::NoticeOverlay(Parts parts) : parts_(parts) {
    parts_.view.clipChildren = true;
    // The handlers capture this, so the overlay must stay at its address while the view can call
    // them. Each drag moves the text by the distance since the previous event, not since the
    // press.
    parts_.view.onPress = [this](engine::Point p) { pressY_ = p.y; };
    parts_.view.onDrag = [this](engine::Point p) {
        Scroll(p.y - pressY_);
        pressY_ = p.y;
    };
}

bool NoticeOverlay::Resting() const { return !GetEngine().HasNotices(); }

void NoticeOverlay::ShowPending() {
    if (!GetEngine().HasNotices()) return;
    for (auto& notice : GetEngine().TakeNotices()) shown_.push_back(std::move(notice));
    // The text must be set before Fit, which measures it.
    parts_.text.SetText(SaveNotices::Combine(shown_));
    Fit();
    parts_.shade.SetVisible(true);
}

void NoticeOverlay::Fit() {
    const engine::Rect card = parts_.card.Frame();
    const engine::Rect view = parts_.view.Frame();
    const engine::Rect ok = parts_.ok.Frame();
    const float chrome = kTop + kGap + ok.h + kBottom;
    const float need = std::max(kMinText, GetEngine().TextHeight(parts_.text));
    // With a button 80 high the chrome is 162; a text 100 tall still gets 190, so the card is 352
    // high and nothing scrolls. A text taller than the room keeps its full height inside the
    // clipping view.
    const float room = std::min(need, engine::Scene::kHeight - 2 * kScreenMargin - chrome);
    const float height = chrome + room;
    parts_.card.SetFrame({card.x, (engine::Scene::kHeight - height) / 2, card.w, height});
    parts_.view.SetFrame({view.x, kTop, view.w, room});
    parts_.text.SetFrame({0, 0, view.w, need});
    parts_.text.offset = {};
    parts_.ok.SetFrame({ok.x, kTop + room + kGap, ok.w, ok.h});
    scrollRange_ = need - room;
}

void NoticeOverlay::Scroll(float dy) {
    // The offset runs from 0 (top of the text) down to -scrollRange_ (its end). Room never exceeds
    // need, so the range is never negative and the clamp's bounds stay in order.
    parts_.text.offset.y = std::clamp(parts_.text.offset.y + dy, -scrollRange_, 0.0f);
    parts_.text.MarkDirty();
}

void NoticeOverlay::Close() {
    parts_.shade.SetVisible(false);
    parts_.text.SetText("");
    shown_.clear();
}
