#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, int number)
    : engine_(engine), number_(number), root_(std::make_unique<Control>("screen", Rect{0, 0, kWidth, kHeight})) {}

Scene::~Scene() {
    // Components go first (newest first) so none outlives what it references in the tree.
    while (!components_.empty()) {
        found_.clear();  // a destructor may look for another component
        components_.pop_back();
    }
    found_.clear();
    root_.reset();
}

void Scene::Adopt(std::unique_ptr<Component> component) {
    engine_.Attach(*component);
    components_.push_back(std::move(component));
    found_.clear();
}

void Scene::Destroy(Component& component) {
    component.enabled = false;
    component.StopAllSequences();
    component.CancelInvoke();
    doomed_.push_back(&component);
}

void Scene::CollectDestroyed() {
    if (doomed_.empty()) return;
    auto doomed = std::exchange(doomed_, {});
    found_.clear();
    std::erase_if(components_, [&](const std::unique_ptr<Component>& c) {
        return std::find(doomed.begin(), doomed.end(), c.get()) != doomed.end();
    });
    found_.clear();  // also what a destructor looked for while the list was being closed up
    engine_.ComponentsChanged();
}

}  // namespace engine
