/*
 * Edits the field's text through SetText, which Type and Backspace both use; it marks the control
 * dirty and calls onValueChanged only when the stored text changes.
 */
#include "engine/InputField.h"

#include "engine/Utf8.h"

namespace engine {

InputField::InputField(std::string id, Rect rect, std::string placeholder_, int limit)
    : Control(std::move(id), rect), placeholder(std::move(placeholder_)), characterLimit(limit) {
    interactable_ = true;
    fill = Color::Rgb(0x101522, 230);
    border = Color::Rgb(0x8FB8FF);
    cornerRadius = 10;
}

void InputField::SetText(std::string text) {
    text = Utf8::Valid(text);
    // A limit of 0 or less leaves the length unlimited.
    if (characterLimit > 0) text = Utf8::Prefix(text, static_cast<std::size_t>(characterLimit));
    if (text == text_) return;
    text_ = std::move(text);
    MarkDirty();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::Type(std::string_view typed) {
    // Control characters never enter a name.
    std::string clean;
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
    // dropped.
    for (char c : Utf8::Valid(typed))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c;
    SetText(text_ + clean);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    SetText(Utf8::DropLast(text_));
}

}  // namespace engine
