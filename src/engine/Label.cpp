/*
 * Both setters return early when the value is unchanged, so assigning the same text or size each
 * frame never marks the control dirty.
 */
#include "engine/Label.h"

namespace engine {

Label::Label(std::string id, Rect rect, std::string text, float fontSize)
    : Control(std::move(id), rect), text_(std::move(text)), fontSize_(fontSize) {}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    MarkDirty();
}

void Label::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    MarkDirty();
}

}  // namespace engine
