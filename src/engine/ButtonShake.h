#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {

class Button;
class Control;

// The short sideways shake of a button tapped while it cannot be used, so the player sees the tap
// arrived and that the button is off: a few frames of shrinking offsets, then back where it stood.
// It changes nothing else and runs on the screen whose pointer found the button; it holds the shaking
// buttons (the screen's or the overlay's) only while they shake and drops one that is gone.
class ButtonShake : public Component {
public:
    // Sideways offsets in logical pixels, one a frame.
    static constexpr float kOffsets[] = {7, -7, 5, -5, 3, -3, 1, 0};
    static constexpr int kFrames = static_cast<int>(sizeof(kOffsets) / sizeof(kOffsets[0]));

    // The current screen's shake, made on first use; null without a screen.
    static ButtonShake* Of(Engine& engine);

    void Start(Button& button);
    bool Shaking(const Control& button) const;

    void Update() override;
    bool WantsFrames() const override { return !shakes_.empty(); }
    bool Resting() const override { return shakes_.empty(); }

private:
    struct Shake {
        Button* button;
        float restX;  // the offset it had before it shook
        int frame;
    };
    bool Alive(const Control* control) const;

    std::vector<Shake> shakes_;
};

}  // namespace engine
