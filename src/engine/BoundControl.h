#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Control.h"

namespace engine {

// The control of `id` under `root`, of the kind a controller's view holds. A view is bound
// once, when its screen is built: a control missing there (or of another kind) stops the
// screen from opening, naming it, rather than leaving a rule to act on nothing.
template <class T>
T& BoundControl(Control& root, std::string_view id) {
    if (T* found = root.FindAs<T>(id)) return *found;
    throw std::logic_error("the screen has no control \"" + std::string(id) + "\" for its view");
}

}  // namespace engine
