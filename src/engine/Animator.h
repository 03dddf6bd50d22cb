#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace engine {

class Control;

// Plays named animation states on one control: triggers and bool parameters
// move it between states through transitions, a playback speed scales time,
// and clip events call named operations on a receiving component.
class Animator : public Component {
public:
    struct Transition {
        std::string from;        // a state name, or "*" for any state
        std::string to;
        std::string trigger;     // fires when this trigger is set, or
        std::string boolName;    // when this bool has the value boolValue
        bool boolValue = true;
    };

    // `receiver` gets the clip events (its Bind operations); may be null.
    Animator(Control* target, Component* receiver = nullptr);

    void AddState(const std::string& name, AnimationClip clip);
    void AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }
    void SetDefaultState(const std::string& name);

    // Enters a state from its start.
    void Play(const std::string& state);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    const std::string& CurrentState() const { return state_; }
    float StateTime() const { return time_; }
    bool HasState(const std::string& name) const { return clips_.count(name) != 0; }

    void OnOpen() override;
    void Update() override;
    bool WantsFrames() const override;

    float speed = 1;
    Component* receiver;

private:
    void Enter(const std::string& state);
    void CheckTransitions();
    void Advance(float dt);
    void Apply();
    void FireEvents(float from, float to);

    Control* target_;
    std::map<std::string, AnimationClip> clips_;
    std::vector<Transition> transitions_;
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::string default_;
    std::string state_;
    float time_ = 0;
};

}  // namespace engine
