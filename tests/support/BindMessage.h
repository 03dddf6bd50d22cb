#pragma once
#include <functional>
#include <stdexcept>
#include <string>

// What binding a view reports when it fails: the message of the std::logic_error it throws, or
// "bound" when it binds.
inline std::string BindMessage(const std::function<void()>& bind) {
    try {
        bind();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "bound";
}
