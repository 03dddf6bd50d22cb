#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class Animator;
class Control;
class Label;
class Scene;
}  // namespace engine

// One floating damage number over the enemy portrait or the player's strip: its
// label, bold and ringed in a dark outline so it reads over any picture, rises and
// fades under an animator whose last event removes the number again. It owns
// its label (taken out of the layer when the number goes) and asks the screen
// to destroy its animator with it. Spawn is the one way to make one: it builds
// the label and the animator a number needs, so neither is ever missing.
class Damage_float : public engine::Component {
public:
    static constexpr const char* kState = "Damage_float";
    static constexpr float kLifetime = 0.9f;

    float floatdmg = 0;  // not used
    std::string dmgString;

    // The face of the damage the enemy takes and of the damage the player takes.
    static constexpr engine::Color kEnemyHit = engine::Color::Rgb(0xFFA040);
    static constexpr engine::Color kPlayerHit = engine::Color::Rgb(0xFF5C5C);
    static constexpr engine::Color kOutline = engine::Color::Rgb(0x140A06);
    static constexpr float kOutlineWidth = 3;

    // A new number showing `text` in `layer`, with its animation, on `scene`.
    static Damage_float& Spawn(engine::Scene& scene, engine::Control& layer, std::string text,
                               engine::Color face = kEnemyHit);

    // Only Spawn can make the key a number is made with.
    class Key {
        friend class Damage_float;
        Key() = default;
    };
    Damage_float(Key, engine::Scene& scene, engine::Label& label, std::string text);
    ~Damage_float() override;
    // The animation that lifts and fades the number.
    engine::Animator& Anim() { return *anim_; }
    // Shows dmgString from its first frame on.
    void OnOpen() override;
    void killmyself();

private:
    engine::Scene& scene_;
    engine::Label& dmg_;
    engine::Animator* anim_ = nullptr;  // made by Spawn right after the number, so it updates after it
    bool gone_ = false;                  // killmyself has asked for both to be destroyed
};
