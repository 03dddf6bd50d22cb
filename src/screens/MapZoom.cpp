#include "screens/MapZoom.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "navigation/DragMap.h"
#include "navigation/UiAnimation.h"

MapZoom::MapZoom(const DragMap& map, const engine::Animator& highlight, engine::Image& picture, engine::Point origin,
                 float zoom, float pixelsPerUnit)
    : map_(map),
      highlight_(highlight),
      call_(highlight.BoolId(UiAnimation::kCall)),
      picture_(picture),
      origin_(origin),
      chosen_(zoom),
      pixelsPerUnit_(pixelsPerUnit) {}

float MapZoom::Target() const {
    // The towers open their own panels over the map: choosing one does not zoom.
    const bool place = map_.currentmapId >= 0 && map_.currentmapId < DragMap::kPlaces;
    return highlight_.GetBool(call_) && place ? chosen_ : 1;
}

void MapZoom::Update() {
    // Where nothing watches the zoom is for no one; watched again (which wakes it), it eases on from where it stood.
    if (GetEngine().Unobserved() && Sleep()) return;
    const float target = Target();
    if (zoom_ == target) return;
    const float step = (chosen_ - 1) * GetEngine().Time().deltaTime / kSeconds;
    zoom_ = target > zoom_ ? std::min(target, zoom_ + step) : std::max(target, zoom_ - step);
    Layout();
}

void MapZoom::Layout() {
    // The picture is scaled about its own centre; the offset keeps the layer's corner where it is.
    const engine::Rect frame = picture_.Frame();
    picture_.scale = zoom_;
    // At zoom 1.5, a corner at x 100 in a picture 800 wide would drift 150 left of its place; this
    // offset is +150 and cancels it.
    picture_.offset = {(zoom_ - 1) * (frame.w / 2 - origin_.x), (zoom_ - 1) * (frame.h / 2 - origin_.y)};
    picture_.MarkDirty();
    for (const Piece& piece : pieces_) {
        const float z = piece.spreads ? zoom_ : 1;
        const engine::Rect at = piece.control->Frame();
        // World y points up and screen y down, hence the minus. The pin is subtracted unscaled
        // because the control keeps its size.
        piece.control->SetFrame({z * piece.place.x * pixelsPerUnit_ - piece.pin.x,
                                 -z * piece.place.y * pixelsPerUnit_ - piece.pin.y, at.w, at.h});
    }
}
