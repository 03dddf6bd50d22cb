#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Camera2D.h"
#include "engine/Component.h"
#include "engine/Control.h"

namespace engine {

class Button;
class Engine;

// One screen: its number, its control tree and the components it created.
// Everything in it ends when the next screen opens.
class Scene {
public:
    static constexpr float kWidth = 720, kHeight = 1280;

    Scene(Engine& engine, int number);
    ~Scene();

    int Number() const { return number_; }
    Control& Root() { return *root_; }
    Engine& GetEngine() { return engine_; }

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Adopt(std::move(component));
        return ref;
    }
    void Adopt(std::unique_ptr<Component> component);
    // Removes and destroys one of its components at the end of the frame.
    void Destroy(Component& component);

    // The first component that is a T. Screens ask for the same few kinds again and again (every
    // sound, every part that opens), so each answer is kept until the components change.
    template <class T>
    T* Find() const {
        const auto known = found_.find(std::type_index(typeid(T)));
        if (known != found_.end()) return static_cast<T*>(known->second);
        T* first = nullptr;
        for (auto& c : components_)
            if ((first = dynamic_cast<T*>(c.get()))) break;
        found_.emplace(std::type_index(typeid(T)), first);
        return first;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Removes the components marked for destruction.
    void CollectDestroyed();
    bool HasDoomed() const { return !doomed_.empty(); }

    Camera2D camera;
    // Called when a tap reaches a clickable button, of this screen or of the overlay while this
    // screen is open, just before its listeners: the one place a screen gives every button its
    // tap sound. Buttons with `tapSound` off are skipped.
    std::function<void(Button&)> onButtonTap;

private:
    Engine& engine_;
    int number_;
    std::unique_ptr<Control> root_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> doomed_;
    mutable std::unordered_map<std::type_index, void*> found_;  // Find's answers, each a T* of its type
};

}  // namespace engine
