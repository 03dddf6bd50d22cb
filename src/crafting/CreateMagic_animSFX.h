#pragma once
#include "engine/Component.h"

class Sfx_manager;

// The draw animation's sounds: its events call the operations bound here at
// the opening, while the magic works and at the reveal, where the clip the
// draw chose (a new skill or a duplicate) plays. Holds the screen's effects
// player and that clip's number.
class CreateMagic_animSFX : public engine::Component {
public:
    static constexpr int kNewSkillClip = 4;
    static constexpr int kDuplicateClip = 5;
    // The animation events' operation names: kPlayAnimSound followed by the id 0..3, and the reveal.
    static constexpr const char* kPlayAnimSound = "playAnimSound";
    static constexpr const char* kPlayDecideNumber = "Play_Decide_number";

    explicit CreateMagic_animSFX(Sfx_manager& sfx);

    Sfx_manager& sfx;
    int pNumber = kNewSkillClip;

    // 0 the opening, 1 the magic at work, 2 a new skill, 3 a duplicate; other ids play nothing.
    void playAnimSound(int id);
    // Plays clip pNumber.
    void Play_Decide_number();
};
