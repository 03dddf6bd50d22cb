#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Control.h"

namespace engine {

// The control of `id` under `root`, of the kind a controller's view holds. A view is bound once, when
// its screen is built: a control missing there (or of another kind) stops the screen from opening with
// a std::logic_error naming it (and the view, when given), rather than leaving a rule to act on nothing.
template <class T>
T& BoundControl(Control& root, std::string_view id, std::string_view view = {}) {
    if (T* found = root.FindAs<T>(id)) return *found;
    const std::string what = "the screen has no control \"" + std::string(id) + "\" for its view";
    throw std::logic_error(view.empty() ? what : std::string(view) + ": " + what);
}

// Binds one controller's view to the controls its screen built under one root, each failure naming
// the controller.
class ViewBinding {
public:
    ViewBinding(Control& root, std::string owner) : root_(root), owner_(std::move(owner)) {}

    template <class T>
    T& Get(std::string_view id) const {
        return BoundControl<T>(root_, id, owner_);
    }

private:
    Control& root_;
    std::string owner_;
};

}  // namespace engine
