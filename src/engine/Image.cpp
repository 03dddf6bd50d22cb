/*
 * Sets an image's source, marking the control dirty only when the new source differs.
 */
#include "engine/Image.h"

namespace engine {

Image::Image(std::string id, Rect rect, std::string source) : Control(std::move(id), rect), source_(std::move(source)) {}

void Image::SetSource(std::string source) {
    if (source == source_) return;
    source_ = std::move(source);
    MarkDirty();
}

}  // namespace engine
