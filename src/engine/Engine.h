#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameTime.h"
#include "engine/Scene.h"
#include "engine/SceneLoad.h"
#include "engine/SequenceScheduler.h"

namespace engine {

class AudioDevice;
class DataFolder;
class InputField;
class Label;
class LocalClock;
class Log;
class Random;
class TextRenderer;

// The services the engine hands to every component.
struct Services {
    Log& log;
    DataFolder& data;
    Random& random;
    LocalClock& clock;
    AudioDevice& audio;
    std::string contentDir;
};

// The game host: the current screen, the components kept across screens, the
// overlay layer above every screen, the frame clock, the sequence scheduler,
// delayed calls and background loads.
// One frame: start new components, update all, resume due sequences, run due
// delayed calls, collect destroyed components, advance a screen load.
class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit Engine(Services services);
    ~Engine();

    Log& GetLog() { return services_.log; }
    DataFolder& Data() { return services_.data; }
    Random& GetRandom() { return services_.random; }
    LocalClock& Clock() { return services_.clock; }
    AudioDevice& Audio() { return services_.audio; }
    const std::string& ContentDir() const { return services_.contentDir; }
    std::string ContentPath(const std::string& relative) const { return services_.contentDir + "/" + relative; }
    GameTime& Time() { return time_; }
    SequenceScheduler& Sequences() { return sequences_; }

    void RegisterScene(int number, SceneBuilder builder) { builders_[number] = std::move(builder); }
    bool HasScene(int number) const { return builders_.count(number) != 0; }
    // Opens a screen at once (the first screen at start-up).
    void OpenScene(int number);
    // Starts loading a screen in the background; the engine switches to it when ready.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int number);
    bool Loading() const { return !loads_.empty(); }
    Scene* CurrentScene() { return scene_.get(); }
    // Controls drawn above every screen and tapped before it, kept across screen
    // switches: a platform advert's card lives here, not on the screen it covers.
    Control& Overlay() { return *overlay_; }
    // The control with that id in the overlay, which lies over the screen, else on the current screen.
    Control* FindControl(std::string_view id);

    // Keeps a component alive across every screen change for the rest of the run.
    template <class T>
    T& KeepAlive(std::unique_ptr<T> component) {
        T& ref = *component;
        AttachKept(std::move(component));
        return ref;
    }
    // Finds a component by type on the current screen, then among the kept ones.
    template <class T>
    T* Find() const {
        if (scene_)
            if (T* t = scene_->Find<T>()) return t;
        for (auto& c : kept_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // Advances one frame by `realSeconds` of real (or virtual) time.
    void Frame(float realSeconds);
    // Real seconds until something is due: 0 when frames are needed now, nullopt when idle.
    std::optional<double> NextWakeIn() const;
    // True when frames are needed now only for movement for the eye (see Component::PacedFrames),
    // so a window may draw them at a gentler pace.
    bool FramesPaced() const;

    // Nothing draws, hears or taps by position what this engine shows (the balance simulator):
    // components may then sleep through frames in which they would only move pictures. Off by
    // default; switching it off wakes every sleeping component.
    void SetUnobserved(bool unobserved);
    bool Unobserved() const { return unobserved_; }
    // Frames passed by IdleFrames so far.
    std::uint64_t IdleFrameCount() const { return idleFrames_; }
    // Passes frames of `realSeconds` while `more(Time())` holds and the next frame would run
    // nothing: unobserved, every component resting or asleep, no sequence, delayed call, screen
    // load or new component due. Only the clocks advance, by the same sums a frame makes, so
    // every wait ends on the same frame. Returns the frames passed (0 when the next one has work).
    template <class More>
    int IdleFrames(float realSeconds, More&& more) {
        if (!unobserved_) return 0;
        // Most calls end at the first frame, on a sequence due in it: asked before the components are.
        const double due = NextDue();
        GameTime first = time_;
        first.Advance(realSeconds);
        if (due <= first.time + SequenceScheduler::kDueMargin || !more(static_cast<const GameTime&>(time_))) return 0;
        // An idle frame keeps the last frame's step: a new one (the time scale changed) wakes the sleepers.
        if (first.deltaTime != time_.deltaTime) return 0;
        const std::optional<std::uint64_t> until = IdleUntilFrame();
        if (!until) return 0;
        // The frames are summed on a copy and handed over once: the loop is the simulator's hot path.
        // Each adds the steps Advance adds, in the same order, so the sums are the same to the bit.
        GameTime time = time_;
        int frames = 0;
        while (more(static_cast<const GameTime&>(time))) {
            const double next = time.time + first.deltaTime;
            if (time.frameCount + 1 >= *until || due <= next + SequenceScheduler::kDueMargin) break;
            time.time = next;
            time.unscaledTime += realSeconds;
            time.deltaTime = first.deltaTime;
            time.unscaledDeltaTime = first.unscaledDeltaTime;
            ++time.frameCount;
            ++frames;
        }
        if (frames > 0) PassIdleFrames(time, frames);
        return frames;
    }

    // The program goes to the background: every component may save.
    void EnterBackground();
    // The program is back in front: every component may take up the time it was away.
    void EnterForeground();
    // The player quits: every component may save, then the loop ends.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    // The player's back action: a focused field lets go of the keyboard first, else the screen's
    // components and then the kept ones are offered it until one takes it. False when none did.
    bool Back();

    void ScheduleCall(Component& owner, std::string operation, float delaySeconds);
    void CancelCalls(const Component& owner);

    // Short notices for the player, shown once by the current screen.
    void PostNotice(std::string text) { notices_.push_back(std::move(text)); }
    std::vector<std::string> TakeNotices() { return std::exchange(notices_, {}); }
    bool HasNotices() const { return !notices_.empty(); }

    // The height in logical pixels a label's text takes at the label's width, the most it takes at
    // 1x or 2x output (hinting can move a line break); 0 without the game's font.
    float TextHeight(const Label& label);
    // The characters of a UTF-8 text that the game's font cannot draw (each once, in order): a text
    // a player types must not show as empty boxes. Empty without the game's font.
    std::vector<char32_t> Undrawable(std::string_view text);

    // The input field that has the keyboard; the platform opens or closes the IME for it.
    void Focus(InputField* field);
    InputField* Focused() const { return focused_; }
    std::function<void(bool)> onTextInput;
    // Called with a freshly built screen so the renderer can prepare its pictures and texts.
    // The text renderer the engine measures with, opened on the first use; a window's painter sets
    // its texts with it too, so the font's face is opened once.
    TextRenderer& Text();
    std::function<void(Scene&)> onScenePrepared;
    // Called after every screen switch.
    std::function<void(Scene&)> onSceneOpened;

    void Attach(Component& component) {
        component.engine_ = this;
        unopened_ = true;
        activeStale_ = true;
    }
    // Components were removed, or one that a frame pass skips may now need it: the pass's list is remade.
    void ComponentsChanged() { activeStale_ = true; }

private:
    struct DelayedCall {
        Component* owner;
        std::string operation;
        double due;
    };

    void AttachKept(std::unique_ptr<Component> component);
    // When frames would only advance the clocks: the first frame a sleeper wakes in (Component::kForever
    // for none); nullopt when the next frame has work.
    std::optional<std::uint64_t> IdleUntilFrame() const;
    // The earliest scaled time a sequence or delayed call is due; infinity when none is.
    double NextDue() const;
    // Lands on `time`, `frames` idle frames later: the clocks move by the same sums those frames make.
    void PassIdleFrames(const GameTime& time, int frames);
    void WakeAll();
    void OpenPending();
    void UpdateAll();
    void RunDueCalls();
    void AdvanceLoad();
    void Activate(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> Build(int number);
    template <class F>
    void ForEachComponent(F&& f);
    // Remakes the list of the components a frame pass visits when it is stale.
    void RefreshActive() const;

    Services services_;
    GameTime time_;
    SequenceScheduler sequences_;
    std::map<int, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Component>> kept_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Control> overlay_;
    struct PendingLoad {
        std::shared_ptr<SceneLoad> load;
        std::unique_ptr<Scene> staged;
        int step = 0;
    };
    std::deque<PendingLoad> loads_;
    std::vector<DelayedCall> calls_;
    std::vector<std::string> notices_;
    std::unique_ptr<TextRenderer> text_;
    InputField* focused_ = nullptr;
    bool quitRequested_ = false;
    bool unopened_ = false;  // a component was attached since the last pass that opened new ones
    bool unobserved_ = false;
    std::uint64_t idleFrames_ = 0;
    // What a frame pass visits, in ForEachComponent's order: every component but the opened ones whose
    // class has no Update and that do not sleep, which a pass would only step over. A screen holds a
    // few hundred components and a dozen of them update; the list is remade when the components change.
    mutable std::vector<Component*> active_;
    mutable std::size_t activeKept_ = 0;  // active_'s first entries, the kept components'
    mutable bool activeStale_ = true;
    std::uint64_t sceneSwitches_ = 0;  // a pass that sees it move stops before the old screen's components
};

}  // namespace engine
