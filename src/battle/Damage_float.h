#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
class Control;
class Label;
class Scene;
}  // namespace engine

// One floating damage number over the enemy portrait: its label rises and
// fades under an animator whose last event removes the number again. It owns
// its label (taken out of the layer when the number goes) and asks the screen
// to destroy its animator with it.
class Damage_float : public engine::Component {
public:
    static constexpr const char* kState = "Damage_float";
    static constexpr float kLifetime = 0.9f;

    engine::Label* dmg = nullptr;
    float floatdmg = 0;  // not used
    std::string dmgString;
    engine::Animator* anim = nullptr;

    // A new number showing `text` in `layer`, with its animation, on `scene`.
    static Damage_float& Spawn(engine::Scene& scene, engine::Control& layer, std::string text);

    Damage_float();
    ~Damage_float() override;
    // Shows dmgString from its first frame on.
    void OnOpen() override;
    void killmyself();

private:
    engine::Scene* scene_ = nullptr;
};
