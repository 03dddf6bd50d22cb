#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Control.h"

// Finds control `id` of kind T under `root` for the view named `view`, or throws a std::logic_error
// naming both: a screen missing a part its rules drive must fail as it opens, not skip the part in
// silence on the first turn that touches it.
template <class T>
T* RequiredControl(engine::Control& root, std::string_view id, std::string_view view) {
    if (T* found = root.FindAs<T>(id)) return found;
    throw std::logic_error(std::string(view) + ": no control " + std::string(id));
}
