#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {
class Animator;
class Control;
class Image;
}  // namespace engine
class DragMap;

// A screen part of the world map: its zoom. While a place is chosen the map
// layer is magnified about its corner (the map's position), so the chosen
// place comes forward to its stored position and its neighbours spread apart;
// the icons keep their size so that their names stay legible. It eases the
// zoom in and out and lays the layer's picture and pieces out for the zoom of
// the moment. It holds references to the picture and the pieces; the map and
// the highlight's "call" tell it what is chosen.
class MapZoom : public engine::Component {
public:
    // A control of the layer and the world point (units from the layer's corner) its pin sits on.
    struct Piece {
        engine::Control* control;
        engine::Point place;
        engine::Point pin;  // in the control's own frame, logical pixels
        bool spreads = true;  // false: it keeps its place whatever the zoom
    };
    static constexpr float kSeconds = 0.25f;

    // `origin` is the layer's corner inside the picture, in the picture's pixels.
    MapZoom(const DragMap& map, const engine::Animator& highlight, engine::Image& picture, engine::Point origin,
            float zoom, float pixelsPerUnit);

    void Add(Piece piece) { pieces_.push_back(piece); }
    float Zoom() const { return zoom_; }
    // The zoom a place is shown at once it is chosen.
    float ChosenZoom() const { return chosen_; }

    void OnOpen() override { Layout(); }
    void Update() override;
    bool WantsFrames() const override { return zoom_ != Target(); }
    bool Resting() const override { return !WantsFrames(); }

private:
    float Target() const;
    void Layout();

    const DragMap& map_;
    const engine::Animator& highlight_;
    const int call_;  // the figure's "call" bool, read every frame
    engine::Image& picture_;
    engine::Point origin_;
    float chosen_;
    float pixelsPerUnit_;
    float zoom_ = 1;
    std::vector<Piece> pieces_;
};
