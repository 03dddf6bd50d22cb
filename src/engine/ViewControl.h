#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Control.h"

namespace engine {

// Finds one control a controller's view drives, by id under `root`. A view is bound once, when its
// screen is built; a control missing there (or of another kind) is a fault of the screen, so the
// build fails loudly, naming the control, instead of the rule skipping it in silence.
template <class T>
T& ViewControl(Control& root, std::string_view id) {
    if (T* found = root.FindAs<T>(id)) return *found;
    throw std::logic_error("view control missing under \"" + root.Id() + "\": " + std::string(id));
}

}  // namespace engine
