#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"

namespace engine {

class Control;

// Plays named animation states on one control: triggers and bool parameters
// move it between states through transitions, a playback speed scales time,
// and clip events call named operations on a receiving component. It owns the
// clips by state name; every name it meets (states, triggers, bools) is turned
// into a small number once, so a frame compares numbers and follows the
// current clip by pointer instead of looking names up. On an unobserved engine
// it sleeps while only its pictures would move (a loop without events, a
// finished clip, the frames before a clip's next event or end; no transition
// able to fire) and, woken, catches its clock up by the same sums the missed
// frames would have made.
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
    void AddTransition(const Transition& transition);
    void SetDefaultState(const std::string& name);

    // Enters a state from its start.
    void Play(const std::string& state);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(std::string_view name) const;
    // A bool's number, for a caller that reads it every frame; valid for this animator's life.
    int BoolId(std::string_view name) const { return Intern(name); }
    bool GetBool(int id) const { return bools_[static_cast<std::size_t>(id)]; }

    const std::string& CurrentState() const { return state_; }
    float StateTime() const { return CaughtUpTime(); }
    bool HasState(const std::string& name) const { return clips_.count(name) != 0; }

    // The playback speed: 1 plays clips at their own pace, 0 holds them.
    void SetSpeed(float speed);
    float Speed() const { return speed_; }

    void OnOpen() override;
    void Update() override;
    bool WantsFrames() const override;
    // A looping clip with no events is movement for the eye; a clip that ends or calls back is timed.
    bool PacedFrames() const override;
    void Wake() override;

    Component* receiver;

private:
    static constexpr int kNone = -1;
    // A transition with its names turned into ids; kNone for "any state", no trigger or no bool.
    struct Rule {
        int from;
        int to;
        int trigger;
        int boolName;
        bool boolValue;
    };

    // The id of a name, given a new one the first time it is seen.
    // Const because ids are only a faster spelling of names: interning changes nothing one can observe.
    int Intern(std::string_view name) const;
    // The id of a name already seen, or kNone.
    int Find(std::string_view name) const;
    void Enter(int state);
    // The first transition that would fire now, or null.
    const Rule* FiringRule() const;
    void CheckTransitions();
    // How many of the coming frames of `dt` would only move the pictures, not fire an event, end
    // the clip or take a transition (kForever when none ever would).
    std::uint64_t QuietFrames(float dt) const;
    // The state's time with the frames missed asleep added in.
    float CaughtUpTime() const;
    void Advance(float dt);
    void Apply();
    void FireEvents(float from, float to);

    Control* target_;
    std::map<std::string, AnimationClip> clips_;  // map nodes stay put, so clip_ survives later states
    mutable std::map<std::string, int, std::less<>> ids_;  // looked up by views: no string built per lookup
    mutable std::vector<std::string> names_;
    std::vector<Rule> rules_;
    mutable std::vector<bool> triggers_;  // by name id
    mutable std::vector<bool> bools_;     // by name id; never set reads as false
    std::string default_;
    std::string state_;
    int stateId_ = 0;                      // the id of state_ ("" is id 0: no state)
    const AnimationClip* clip_ = nullptr;  // the clip of state_, null while it names none
    float time_ = 0;
    float speed_ = 1;
    float step_ = 0;  // the clip time one missed frame adds
};

}  // namespace engine
