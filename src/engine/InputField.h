#pragma once
#include <functional>

#include "engine/Control.h"

namespace engine {

// A one-line text entry. A tap focuses it and opens the system's text input
// (IME); typed text is appended up to the character limit (in code points).
class InputField : public Control {
public:
    InputField(std::string id, Rect rect, std::string placeholder = {}, int characterLimit = 12);

    std::string_view Kind() const override { return "input"; }
    std::string Text() const override { return text_; }

    void SetText(std::string text);
    // Typing: appends text, keeping within the limit without cutting a character.
    void Type(std::string_view typed);
    void Backspace();

    std::string placeholder;
    int characterLimit;
    bool focused = false;
    // Wraps its text over several lines (a message) instead of one (a name).
    bool multiline = false;
    float fontSize = 30;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

private:
    std::string text_;
};

}  // namespace engine
