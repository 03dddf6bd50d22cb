/*
 * Keeps a tree of controls in which parents own their children and child positions are relative to
 * the parent. Changes climb the parent links to the root and set its dirty flag, which TakeDirty
 * reads and clears. Sibling order is drawing order, the last on top. Showing a control calls the
 * onShown hooks below it only if its whole parent chain is visible.
 */
#include "engine/Control.h"

#include <algorithm>
#include <iterator>

namespace engine {

Control::Control(std::string id, Rect rect) : id_(std::move(id)), rect_(rect) {}

bool Control::Remove(Control& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    if (it == children_.end()) return false;
    children_.erase(it);
    MarkDirty();
    return true;
}

void Control::BringToFront() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // A part linked by AdoptPart has a parent but is not in its list, so it ends here unchanged.
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    if (it == siblings.end() || std::next(it) == siblings.end()) return;
    // Moving B in [A, B, C, D] gives [A, C, D, B]; the others keep their order.
    std::rotate(it, std::next(it), siblings.end());
    MarkDirty();
}

Control* Control::Find(std::string_view id) {
    if (id_ == id) return this;
    for (auto& child : children_)
        if (Control* found = child->Find(id)) return found;
    return nullptr;
}

namespace {

// Calls onShown on a control that just became shown and on its shown descendants.
void NotifyShown(Control& control) {
    if (!control.Visible()) return;
    if (control.onShown) control.onShown();
    for (auto& child : control.Children()) NotifyShown(*child);
}

}  // namespace

void Control::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    MarkDirty();
    if (visible && IsShown()) NotifyShown(*this);
}

bool Control::IsShown() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    MarkDirty();
}

void Control::SetFrame(Rect rect) {
    if (rect == rect_) return;
    rect_ = rect;
    MarkDirty();
}

Rect Control::ScreenRect() const {
    Rect r{rect_.x + offset.x, rect_.y + offset.y, rect_.w, rect_.h};
    if (scale != 1) {
        // Scales about the centre, so the corner must move before w and h grow: w 100 at scale 1.5
        // shifts x by -25 and becomes 150.
        r.x -= r.w * (scale - 1) / 2;
        r.y -= r.h * (scale - 1) / 2;
        r.w *= scale;
        r.h *= scale;
    }
    if (parent_) {
        Rect p = parent_->ScreenRect();
        r.x += p.x;
        r.y += p.y;
    }
    return r;
}

void Control::MarkDirty() {
    Control* root = this;
    while (root->parent_) root = root->parent_;
    root->dirty_ = true;
}

bool Control::TakeDirty() {
    bool was = dirty_;
    dirty_ = false;
    return was;
}

}  // namespace engine
