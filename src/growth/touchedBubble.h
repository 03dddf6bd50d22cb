#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace engine {
class Animator;
class Control;
class Image;
class Label;
class Scene;
}  // namespace engine
class PlayerSys;

// What one bubble drives, all made with it: its control, the amount label over it, and the two
// animators of its picture and of the amount.
struct touchedBubbleView {
    engine::Control& control;
    engine::Label& amount;
    engine::Animator& anim;
    engine::Animator& amountAnim;
};

// One mana bubble of the home screen: it rises from where it was made, slowly
// enough to catch, until it has left its layer's top edge, where it hides and
// rests; the first tap pops it, pays its blue mana, shows the amount floating
// up and refreshes the home screen; it goes 30 seconds after it was
// made, or 2 seconds after the tap. It owns its control (taken out of
// the layer when the bubble goes) and asks the screen to destroy its two
// animators with it.
class touchedBubble : public engine::Component {
public:
    static constexpr float kLifetime = 30;
    static constexpr float kAfterTap = 2;
    // World units: about 33 pixels a second, slow enough to catch.
    static constexpr float kRisePerSecond = 1.0f / 3;
    static constexpr int kManaPerLevel = 80;
    static constexpr const char* kBoop = "bubble_boop";
    static constexpr const char* kIdle = "bubble_idle";

    // What the spawner makes a bubble from: the layer it appears in, its picture and its size in pixels.
    struct Template {
        engine::Control* layer = nullptr;
        std::string picture;
        float size = 96;
    };

    // A new bubble centred on `world` (the screen camera's units), its control id `id`.
    static touchedBubble& Spawn(engine::Scene& scene, const Template& bubble, engine::Point world,
                                const std::string& id);

    touchedBubble(engine::Scene& scene, const touchedBubbleView& view);
    ~touchedBubble() override;

    // Reads the mana it pays and schedules its removal.
    void OnOpen() override;
    // Rises, and hides once out of view: a bubble no one can see or tap keeps no frames coming.
    void Update() override;
    bool WantsFrames() const override;
    bool PacedFrames() const override { return true; }
    // The player taps it: only the first tap pays.
    void Touched();
    void Remove();

    // The blue mana a bubble pays at a mana training level: 80 a level, 80 at level 0 or below.
    static int ManaFor(int L_mana);

    const touchedBubbleView view;
    // The player record, read for L_mana. The training screen copies its levels into the record at
    // every purchase, so the record's L_mana always equals the training screen's working copy.
    PlayerSys* player = nullptr;
    int manaPlus = 0;
    // True once the bubble has been tapped.
    bool canclick = false;
    engine::Point position{};

private:
    void Place();

    engine::Scene& scene_;
    bool removed_ = false;
};
