#include "battle/Damage_float.h"

#include <memory>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

constexpr float kRise = 90;
constexpr float kFontSize = 42;
constexpr float kWidth = 240, kHeight = 58;

// Up and out: the number climbs while it fades in its last half, then asks to be removed.
engine::AnimationClip RiseAndFade() {
    using Channel = engine::AnimationClip::Channel;
    engine::AnimationClip clip;
    clip.duration = Damage_float::kLifetime;
    clip.tracks = {{Channel::OffsetY, {{0, 0}, {Damage_float::kLifetime, -kRise}}},
                   {Channel::Alpha, {{0, 1}, {Damage_float::kLifetime * 0.5f, 1}, {Damage_float::kLifetime, 0}}},
                   {Channel::Scale, {{0, 0.7f}, {0.12f, 1.15f}, {0.25f, 1}}}};
    clip.events = {{Damage_float::kLifetime, "killmyself"}};
    return clip;
}

}  // namespace

Damage_float::Damage_float(Key, engine::Scene& scene, engine::Label& label, std::string text)
    : dmgString(std::move(text)), scene_(scene), dmg_(label) {
    Bind("killmyself", [this] { killmyself(); });
}

Damage_float& Damage_float::Spawn(engine::Scene& scene, engine::Control& layer, std::string text, engine::Color face) {
    // Numbers of one attack stand a little apart so each stays readable.
    const float x = (layer.Frame().w - kWidth) / 2 + static_cast<float>(layer.Children().size() % 3) * 24 - 24;
    auto& label = layer.Make<engine::Label>("battle/damage_number",
                                            engine::Rect{x, layer.Frame().h / 2 - kHeight / 2, kWidth, kHeight}, "",
                                            kFontSize);
    label.align = engine::Align::Center;
    label.wrap = false;
    label.color = face;
    // The dark ring keeps the face readable over white and brown enemies alike; the shadow would only blur it.
    label.bold = true;
    label.outline = kOutlineWidth;
    label.outlineColor = kOutline;
    label.shadow = false;

    auto& number = scene.Add<Damage_float>(Key{}, scene, label, std::move(text));
    number.anim_ = &scene.Add<engine::Animator>(&label, &number);
    number.anim_->AddState(kState, RiseAndFade());
    return number;
}

Damage_float::~Damage_float() {
    if (dmg_.Parent()) dmg_.Parent()->Remove(dmg_);
}

void Damage_float::OnOpen() {
    dmg_.SetText(dmgString);
}

void Damage_float::killmyself() {
    if (gone_) return;
    scene_.Destroy(*anim_);
    scene_.Destroy(*this);
    gone_ = true;
}
