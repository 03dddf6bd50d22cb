#pragma once
#include "engine/Component.h"

namespace engine {
class Animator;
}

// The animations of choosing a place on the world map: the character
// figure's and the map highlight's, both driven by their boolean "call",
// true while a place is chosen. Leaving a place also puts the map back as it
// was: at (0, 0), draggable, its icons tappable again (a tower only when the
// story has opened it). It owns neither animator; the screen assigns them.
class UiAnimation : public engine::Component {
public:
    static constexpr const char* kCall = "call";

    engine::Animator* playerAnim = nullptr;
    engine::Animator* ChosenMapAnim = nullptr;

    void ChooseMap();
    void CloseMap();

private:
    void SetCall(bool call);
};
