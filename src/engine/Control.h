#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Geometry.h"

namespace engine {

// A node of a screen's control tree: a stable id, a place relative to its
// parent, a shown/hidden flag and its children. It owns its children. Changes
// mark the tree for redrawing; the painter draws it only when a window exists.
class Control {
public:
    explicit Control(std::string id, Rect rect = {});
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The automation kind ("panel", "label", "button", ...).
    virtual std::string_view Kind() const { return "panel"; }
    // The text it shows, with its colour tags; empty for controls without text.
    virtual std::string Text() const { return {}; }
    virtual bool Interactable() const { return interactable_; }

    const std::string& Id() const { return id_; }
    Control* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }

    template <class T>
    T& Add(std::unique_ptr<T> child) {
        T& ref = *child;
        child->parent_ = this;
        children_.push_back(std::move(child));
        MarkDirty();
        return ref;
    }
    template <class T, class... Args>
    T& Make(Args&&... args) {
        return Add(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Removes (and destroys) a child; false when it is not a child of this control.
    bool Remove(Control& child);
    // Moves this control after its siblings, so it is drawn over them and tapped first.
    void BringToFront();

    // Finds a control by id in this subtree.
    Control* Find(std::string_view id);
    template <class T>
    T* FindAs(std::string_view id) {
        return dynamic_cast<T*>(Find(id));
    }

    // Shown by itself (SetActive in the screen data); see IsShown for the whole chain.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool IsShown() const;
    void SetInteractable(bool interactable);

    const Rect& Frame() const { return rect_; }
    void SetFrame(Rect rect);
    // The rectangle on the screen, in logical pixels, including animation offsets.
    Rect ScreenRect() const;

    // Animation channels layered on the layout.
    Point offset{};
    float alpha = 1;
    float scale = 1;
    Color fill{0, 0, 0, 0};      // background; transparent by default
    Color border{0, 0, 0, 0};
    float cornerRadius = 0;
    // Children are drawn, and take the pointer, only inside this control's rectangle
    // (a view onto scenery larger than itself).
    bool clipChildren = false;

    // Pointer hooks in logical screen positions. A control with onTap can be tapped.
    std::function<void()> onTap;
    std::function<void(Point)> onPress;
    std::function<void(Point)> onDrag;
    std::function<void(Point)> onRelease;
    // A finger held still on the control for PointerInput::kLongPressSeconds; the press then ends
    // without a tap, so a control can explain itself without acting.
    std::function<void(Point)> onLongPress;
    // Called when the control becomes shown after having been hidden.
    std::function<void()> onShown;

    // Marks the tree this control belongs to as needing a redraw.
    void MarkDirty();
    // The root's flag; cleared by the painter.
    bool TakeDirty();

protected:
    // Links a control that is drawn as part of this one (a button's caption)
    // without making it a child: it follows this control's place and redraws.
    void AdoptPart(Control& part) { part.parent_ = this; }

    bool interactable_ = false;

private:
    std::string id_;
    Rect rect_;
    bool visible_ = true;
    bool dirty_ = true;
    Control* parent_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
};

}  // namespace engine
