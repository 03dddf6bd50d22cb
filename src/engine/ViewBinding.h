#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Control.h"

namespace engine {

// Binds a controller's view to the controls its screen built, found by id under one root. A control
// that is missing, or of another kind than the view drives, stops the screen from opening with a
// std::logic_error naming the controller and the id: no controller skips a control in silence.
class ViewBinding {
public:
    ViewBinding(Control& root, std::string owner) : root_(root), owner_(std::move(owner)) {}

    template <class T>
    T& Get(std::string_view id) const {
        if (T* found = root_.FindAs<T>(id)) return *found;
        throw std::logic_error(owner_ + ": the screen has no control " + std::string(id) + " of the kind it drives");
    }

private:
    Control& root_;
    std::string owner_;
};

}  // namespace engine
