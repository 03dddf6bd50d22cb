#pragma once
#include "engine/Component.h"

namespace engine {
class Animator;
}
class DragMap;

// The animations of choosing a place on the world map: the character
// figure's and the map highlight's, both driven by their boolean "call",
// true while a place is chosen. Leaving a place also puts the map back as it
// was: at (0, 0), draggable, its icons tappable again (a tower only when the
// story has opened it). It owns neither animator nor the map; the screen hands
// them over when it adds it.
class UiAnimation : public engine::Component {
public:
    static constexpr const char* kCall = "call";

    // `figure` may be null: a screen without the character figure drives the highlight alone.
    UiAnimation(DragMap& map, engine::Animator* figure, engine::Animator& highlight)
        : playerAnim(figure), ChosenMapAnim(highlight), map_(map) {}

    engine::Animator* const playerAnim;  // optional, see the constructor
    engine::Animator& ChosenMapAnim;

    void ChooseMap();
    void CloseMap();

private:
    void SetCall(bool call);

    DragMap& map_;
};
