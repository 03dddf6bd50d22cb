#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Sequence.h"

namespace engine {

class Engine;
class Scene;

// A game object's behaviour. Its screen creates it (or the engine keeps it
// alive across screens); the engine calls its hooks when the screen opens,
// once per frame, and when the program quits. It owns its waiting sequences
// and a table of named operations for delayed calls and animation events.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Once, when its screen opens (or at the first frame after it was created).
    virtual void OnOpen() {}
    // Once per frame while enabled. The engine stops calling a component whose class keeps this
    // empty one: it is called once, notes that, and the frame loop skips the component after.
    virtual void Update() { updates_ = false; }
    // The program quits or goes to the background.
    virtual void OnQuit() {}
    // The program is back in front after going to the background (a phone's app switcher, a hidden page).
    virtual void OnResume() {}
    // True while the component needs smooth frames (an animation in flight).
    virtual bool WantsFrames() const { return false; }
    // True when the frames it wants only show a slow movement for the eye (a sway, a drift), which
    // reads as smooth at a gentler pace than the display's; false when each frame counts.
    virtual bool PacedFrames() const { return false; }
    // Scaled seconds until a timer that Update keeps comes due; none when it keeps none. The loop
    // sleeps until then rather than drawing every frame for it.
    virtual std::optional<double> DueIn() const { return std::nullopt; }
    // The player asked to go back (Esc, a phone's back key); true when this component took it.
    virtual bool OnBack() { return false; }
    // True while Update would change nothing, this frame and every later one, until other code runs:
    // an unobserved engine may then pass frames without calling it (Engine::IdleFrames).
    virtual bool Resting() const { return false; }
    // Ends a sleep (see Sleep); a component that slept catches up on the frames it missed.
    virtual void Wake() { asleep_ = false; }
    bool Asleep() const { return asleep_; }

    Engine& GetEngine() const { return *engine_; }
    bool Attached() const { return engine_ != nullptr; }

    void StartSequence(Sequence sequence);
    void StopAllSequences();
    std::size_t RunningSequences() const;

    // Registers an operation that delayed calls and animation events can name.
    void Bind(const std::string& name, std::function<void()> operation);
    // Calls a named operation now; false when there is none by that name.
    bool Call(const std::string& name);
    bool HasOperation(const std::string& name) const { return operations_.count(name) != 0; }
    // Calls a named operation after `delaySeconds` of scaled game time.
    void Invoke(const std::string& name, float delaySeconds);
    void CancelInvoke();

    bool enabled = true;

protected:
    static constexpr std::uint64_t kForever = ~std::uint64_t{0};
    // Stops the engine calling Update for the next `frames` frames at most: it wakes the component
    // in its place in the frame after them. Only an unobserved engine lets a component sleep
    // (false when it did not). Whatever else can change what Update would do must wake it.
    bool Sleep(std::uint64_t frames = kForever);
    // The frames whose Update a sleeping component missed since it fell asleep.
    std::uint64_t MissedFrames() const;

private:
    friend class Engine;
    friend class Scene;
    Engine* engine_ = nullptr;
    bool opened_ = false;
    bool updates_ = true;
    bool asleep_ = false;
    std::uint64_t missed_ = 0;     // updates skipped while asleep, counted by the engine's frame pass
    std::uint64_t idleMark_ = 0;   // the engine's idle frame count when it fell asleep
    std::uint64_t wakeFrame_ = 0;  // the frame whose update wakes it; 0 for none
    std::map<std::string, std::function<void()>> operations_;
};

}  // namespace engine
