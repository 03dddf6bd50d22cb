#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {
class Control;
class ScrollBar;
}  // namespace engine

// A screen part: a tall list moved up and down inside a clipping view, by a
// finger dragged on the view or on anything in it, and by its scroll bar,
// which follows the list. It holds references to the view, the list (a child
// of the view, as tall as its contents) and the bar; the scene owns them.
class ScrollList : public engine::Component {
public:
    ScrollList(engine::Control& view, engine::Control& content, engine::ScrollBar& bar);

    // Lets a drag that starts on a part of the list (an entry's button) scroll it too.
    void Forward(engine::Control& part);
    // How far the list is scrolled, in logical pixels: 0 at its top.
    float Offset() const { return offset_; }
    float MaxOffset() const;
    void ScrollTo(float offset);

private:
    void Press(engine::Point p);
    void Drag(engine::Point p);

    engine::Control& view_;
    engine::Control& content_;
    engine::ScrollBar& bar_;
    float top_;  // the list's place in the view when scrolled to its top
    float offset_ = 0;
    float pressOffset_ = 0, pressY_ = 0;
    bool following_ = false;  // the bar is being moved to the list, not the other way round
};
