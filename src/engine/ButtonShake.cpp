#include "engine/ButtonShake.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"

namespace engine {

namespace {

bool Contains(const Control& root, const Control* wanted) {
    if (&root == wanted) return true;
    return std::any_of(root.Children().begin(), root.Children().end(),
                       [wanted](const auto& child) { return Contains(*child, wanted); });
}

}  // namespace

ButtonShake* ButtonShake::Of(Engine& engine) {
    Scene* scene = engine.CurrentScene();
    if (!scene) return nullptr;
    if (ButtonShake* shake = scene->Find<ButtonShake>()) return shake;
    return &scene->Add<ButtonShake>();
}

void ButtonShake::Start(Button& button) {
    auto it = std::find_if(shakes_.begin(), shakes_.end(), [&button](const Shake& s) { return s.button == &button; });
    if (it != shakes_.end()) {
        it->frame = 0;  // shakes again from its rest
        return;
    }
    shakes_.push_back({&button, button.offset.x, 0});
}

bool ButtonShake::Shaking(const Control& button) const {
    return std::any_of(shakes_.begin(), shakes_.end(), [&button](const Shake& s) { return s.button == &button; });
}

bool ButtonShake::Alive(const Control* control) const {
    if (Contains(GetEngine().Overlay(), control)) return true;
    Scene* scene = GetEngine().CurrentScene();
    return scene && Contains(scene->Root(), control);
}

void ButtonShake::Update() {
    for (Shake& shake : shakes_) {
        if (!Alive(shake.button)) {
            shake.button = nullptr;
            continue;
        }
        shake.button->offset.x = shake.restX + kOffsets[shake.frame];
        shake.button->MarkDirty();
        if (++shake.frame == kFrames) {
            shake.button->offset.x = shake.restX;
            shake.button = nullptr;
        }
    }
    shakes_.erase(std::remove_if(shakes_.begin(), shakes_.end(), [](const Shake& s) { return s.button == nullptr; }),
                  shakes_.end());
}

}  // namespace engine
