#include "engine/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/ButtonShake.h"
#include "engine/Engine.h"
#include "engine/InputField.h"

namespace engine {

namespace {

bool Contains(const Control& root, const Control* wanted) {
    if (&root == wanted) return true;
    for (const auto& child : root.Children())
        if (Contains(*child, wanted)) return true;
    return false;
}

}  // namespace

bool PointerInput::Reacts(const Control& c) {
    return c.Interactable() || c.onTap || c.onPress || c.onDrag || c.onLongPress;
}

bool PointerInput::TakesPointer(const Control& c) {
    // A greyed button takes the tap too: it answers with a shake instead of letting it fall through.
    return Reacts(c) || dynamic_cast<const Button*>(&c);
}

// Depth first, later siblings before earlier ones. A child reaching outside its parent can still
// be hit unless the parent clips.
Control* PointerInput::HitTest(Control& root, Point p) {
    if (!root.Visible()) return nullptr;
    if (root.clipChildren && !root.ScreenRect().Contains(p)) return nullptr;
    auto& children = root.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Control* hit = HitTest(**it, p)) return hit;
    if (root.ScreenRect().Contains(p) && TakesPointer(root)) return &root;
    return nullptr;
}

void PointerInput::Press(Point p) {
    Scene* scene = engine_.CurrentScene();
    Control* hit = HitTest(engine_.Overlay(), p);
    if (!hit && scene) hit = HitTest(scene->Root(), p);
    if (!hit) {
        engine_.Focus(nullptr);
        return;
    }
    PressOn(*hit, p);
}

void PointerInput::PressOn(Control& control, Point p) {
    target_ = &control;
    start_ = p;
    dragging_ = false;
    pressedAt_ = engine_.Time().unscaledTime;
    longPressed_ = false;
    if (auto* button = dynamic_cast<Button*>(&control); button && button->Interactable()) {
        button->pressed = true;
        button->MarkDirty();
    }
    if (control.onPress) control.onPress(p);
}

void PointerInput::Move(Point p) {
    if (!target_) return;
    // Measured from the press point and never undone by moving back: an offset of (9, 9) is about
    // 12.7, so a drag.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > kTapSlop) dragging_ = true;
    if (auto* button = dynamic_cast<Button*>(target_)) {
        bool inside = button->ScreenRect().Contains(p);
        if (button->pressed && !inside) {
            // Leaving the button counts as letting go of it.
            button->pressed = false;
            button->MarkDirty();
            if (button->onRelease) button->onRelease(p);
        }
    }
    // Tested again because the onRelease handler may have ended the press.
    if (target_ && target_->onDrag) target_->onDrag(p);
}

void PointerInput::Release(Point p) {
    if (!target_) return;
    ReleaseOn(*target_, p);
}

void PointerInput::ReleaseOn(Control& control, Point p) {
    bool wasPressed = true;
    bool greyed = false;
    if (auto* button = dynamic_cast<Button*>(&control)) {
        wasPressed = button->pressed;
        greyed = !button->Interactable();
        button->pressed = false;
        button->MarkDirty();
    }
    if (wasPressed && control.onRelease) control.onRelease(p);
    bool tap = target_ == &control && !dragging_ && !longPressed_ && (wasPressed || greyed) &&
               control.ScreenRect().Contains(p);
    target_ = nullptr;
    dragging_ = false;
    longPressed_ = false;
    if (tap) Tap(control);
}

std::optional<double> PointerInput::LongPressIn() const {
    if (!target_ || dragging_ || longPressed_ || !target_->onLongPress) return std::nullopt;
    return std::max(0.0, pressedAt_ + kLongPressSeconds - engine_.Time().unscaledTime);
}

void PointerInput::Update() {
    if (!target_) return;
    if (!TargetAlive()) {
        target_ = nullptr;
        return;
    }
    auto due = LongPressIn();
    if (!due || *due > 0 || !target_->IsShown()) return;
    longPressed_ = true;
    Control& control = *target_;
    if (auto* button = dynamic_cast<Button*>(&control); button && button->pressed) {
        // The finger stays down, but the button is let go of as when the finger leaves it.
        button->pressed = false;
        button->MarkDirty();
        if (button->onRelease) button->onRelease(start_);
    }
    control.onLongPress(start_);
}

bool PointerInput::TargetAlive() const {
    if (Contains(engine_.Overlay(), target_)) return true;
    Scene* scene = engine_.CurrentScene();
    return scene && Contains(scene->Root(), target_);
}

void PointerInput::TapOn(Control& control) {
    Point centre = control.ScreenRect().Center();
    PressOn(control, centre);
    ReleaseOn(control, centre);
}

void PointerInput::Tap(Control& control) {
    if (auto* field = dynamic_cast<InputField*>(&control)) {
        if (field->Interactable()) engine_.Focus(field);
        return;
    }
    engine_.Focus(nullptr);
    if (auto* button = dynamic_cast<Button*>(&control)) {
        if (!button->Interactable()) {
            if (button->IsShown())
                if (ButtonShake* shake = ButtonShake::Of(engine_)) shake->Start(*button);
            return;
        }
        Scene* scene = engine_.CurrentScene();
        if (scene && scene->onButtonTap && button->tapSound && button->Clickable()) scene->onButtonTap(*button);
        button->Click();
        return;
    }
    if (control.onTap) control.onTap();
}

}  // namespace engine
