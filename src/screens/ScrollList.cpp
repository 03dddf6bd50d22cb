/*
 * Scrolling by any route ends in ScrollTo, which clamps the offset, moves the content and then
 * sets the bar. A finger gets there through Press and Drag, the bar through its value callback.
 * Press has to come before Drag, because the new offset is counted from the point and offset
 * stored at the press.
 */
#include "screens/ScrollList.h"

#include <algorithm>

#include "engine/Control.h"
#include "engine/ScrollBar.h"

ScrollList::ScrollList(engine::Control& view, engine::Control& content, engine::ScrollBar& bar)
    : view_(view), content_(content), bar_(bar), top_(content.Frame().y) {
    view_.onPress = [this](engine::Point p) { Press(p); };
    view_.onDrag = [this](engine::Point p) { Drag(p); };
    const float height = content_.Frame().h;
    bar_.SetSize(height > 0 ? std::min(1.0f, view_.Frame().h / height) : 1.0f);
    bar_.SetInteractable(MaxOffset() > 0);
    bar_.SetValue(1);  // a bottom-to-top bar: 1 is the top of the list
    bar_.onValueChanged = [this](float value) {
        if (!following_) ScrollTo((1 - value) * MaxOffset());
    };
}

void ScrollList::Forward(engine::Control& part) {
    part.onPress = [this](engine::Point p) { Press(p); };
    part.onDrag = [this](engine::Point p) { Drag(p); };
}

float ScrollList::MaxOffset() const { return std::max(0.0f, content_.Frame().h - (view_.Frame().h - top_)); }

void ScrollList::ScrollTo(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxOffset());
    engine::Rect frame = content_.Frame();
    frame.y = top_ - offset_;
    content_.SetFrame(frame);
    // Setting the bar may fire onValueChanged; the flag makes that callback do nothing, where it
    // would otherwise call ScrollTo again.
    following_ = true;
    bar_.SetValue(MaxOffset() > 0 ? 1 - offset_ / MaxOffset() : 1);
    following_ = false;
}

void ScrollList::Press(engine::Point p) {
    pressY_ = p.y;
    pressOffset_ = offset_;
}

void ScrollList::Drag(engine::Point p) { ScrollTo(pressOffset_ + (pressY_ - p.y)); }
