#pragma once
#include "engine/Geometry.h"

namespace engine {

class Control;
class Engine;

// The one pointer layer: mouse and touch (which SDL delivers as mouse too)
// become press, drag, release and tap on the topmost control that takes them,
// looked for in the engine's overlay layer first, then on the screen.
// A press that moves further than a small slop becomes a drag, not a tap.
class PointerInput {
public:
    static constexpr float kTapSlop = 12;

    explicit PointerInput(Engine& engine) : engine_(engine) {}

    void Press(Point p);
    void Move(Point p);
    void Release(Point p);

    // Acts on a given control, as the automation interface does.
    void PressOn(Control& control, Point p);
    void ReleaseOn(Control& control, Point p);
    void TapOn(Control& control);

    bool Pressing() const { return target_ != nullptr; }
    // True when the control reacts to the pointer at all.
    static bool TakesPointer(const Control& control);
    // The topmost shown control under p that takes the pointer.
    static Control* HitTest(Control& root, Point p);

private:
    void Tap(Control& control);

    Engine& engine_;
    Control* target_ = nullptr;
    Point start_{};
    bool dragging_ = false;
};

}  // namespace engine
