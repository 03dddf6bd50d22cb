#pragma once
#include <optional>

#include "engine/Geometry.h"

namespace engine {

class Control;
class Engine;

// The one pointer layer: mouse and touch (which SDL delivers as mouse too)
// become press, drag, release and tap on the topmost control that takes them,
// looked for in the engine's overlay layer first, then on the screen.
// A press that moves further than a small slop becomes a drag, not a tap; one
// held still for kLongPressSeconds on a control with onLongPress becomes a long
// press, not a tap. A tap on a greyed (not interactable) button calls nothing and shakes it
// (ButtonShake). It holds the pressed control while the finger is down.
class PointerInput {
public:
    static constexpr float kTapSlop = 12;
    static constexpr double kLongPressSeconds = 0.5;

    explicit PointerInput(Engine& engine) : engine_(engine) {}

    void Press(Point p);
    void Move(Point p);
    void Release(Point p);

    // Acts on a given control, as the automation interface does.
    void PressOn(Control& control, Point p);
    void ReleaseOn(Control& control, Point p);
    void TapOn(Control& control);

    // Fires a due long press; the loops call it after every frame.
    void Update();
    // Seconds of real time until the held control's long press; nullopt when none is pending.
    std::optional<double> LongPressIn() const;

    bool Pressing() const { return target_ != nullptr; }
    // True when the control takes the pointer at all (every button does, greyed or not).
    static bool TakesPointer(const Control& control);
    // True when the pointer makes the control act: usable, or with a hook of its own (a greyed
    // button's shake does not count).
    static bool Reacts(const Control& control);
    // The topmost shown control under p that takes the pointer.
    static Control* HitTest(Control& root, Point p);

private:
    void Tap(Control& control);
    // The pressed control still lies in the overlay or on the current screen (a screen switch frees it).
    bool TargetAlive() const;

    Engine& engine_;
    Control* target_ = nullptr;
    Point start_{};
    bool dragging_ = false;
    double pressedAt_ = 0;   // unscaled seconds: a slowed or paused game must not stretch the hold
    bool longPressed_ = false;
};

}  // namespace engine
