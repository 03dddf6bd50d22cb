#include "engine/Engine.h"

#include <algorithm>
#include <limits>

#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/SaveTogether.h"
#include "engine/TextRenderer.h"
#include "engine/Utf8.h"

namespace engine {

Engine::Engine(Services services)
    : services_(std::move(services)), overlay_(std::make_unique<Control>("overlay", Rect{0, 0, Scene::kWidth, Scene::kHeight})) {}

Engine::~Engine() {
    // Staged and current scenes go first, then kept components from last to first, so a later one
    // never outlives an earlier one it may use.
    loads_.clear();
    scene_.reset();
    while (!kept_.empty()) kept_.pop_back();
}

void Engine::AttachKept(std::unique_ptr<Component> component) {
    Attach(*component);
    kept_.push_back(std::move(component));
}

std::unique_ptr<Scene> Engine::Build(int number) {
    auto scene = std::make_unique<Scene>(*this, number);
    auto it = builders_.find(number);
    if (it != builders_.end()) it->second(*scene);
    else services_.log.Write("unknown screen " + std::to_string(number));
    return scene;
}

Control* Engine::FindControl(std::string_view id) {
    // The overlay's own root is no control to act on.
    for (auto& child : overlay_->Children())
        if (Control* found = child->Find(id)) return found;
    return scene_ ? scene_->Root().Find(id) : nullptr;
}

void Engine::OpenScene(int number) { Activate(Build(number)); }

std::shared_ptr<SceneLoad> Engine::LoadSceneAsync(int number) {
    auto load = std::make_shared<SceneLoad>();
    // The caller shares this object with the queue and watches progress and isDone on it while
    // AdvanceLoad works through the queue.
    load->sceneNumber = number;
    loads_.push_back({load, nullptr, 0});
    return load;
}

void Engine::Activate(std::unique_ptr<Scene> scene) {
    Focus(nullptr);
    scene_.reset();  // the old screen ends before the new one opens
    scene_ = std::move(scene);
    ++sceneSwitches_;
    activeStale_ = true;
    unopened_ = true;  // its components were attached while it was built, perhaps before the last pass
    OpenPending();
    if (onSceneOpened) onSceneOpened(*scene_);
}

template <class F>
void Engine::ForEachComponent(F&& f) {
    // Indices, not iterators: a hook may add components.
    for (std::size_t i = 0; i < kept_.size(); ++i) f(*kept_[i]);
    if (!scene_) return;
    Scene* scene = scene_.get();
    // A hook may replace the scene; the comparison then ends the loop before it touches the new
    // scene's list with an old index.
    for (std::size_t i = 0; i < scene->Components().size() && scene == scene_.get(); ++i) f(*scene->Components()[i]);
}

void Engine::OpenPending() {
    if (!unopened_) return;
    unopened_ = false;  // a hook that attaches another sets it again, for the next pass
    ForEachComponent([](Component& c) {
        if (c.opened_) return;
        // Marked before the hook runs, so a nested pass, as when OnOpen opens another scene, does
        // not open it twice.
        c.opened_ = true;
        c.OnOpen();
    });
}

void Engine::RefreshActive() const {
    if (!activeStale_) return;
    activeStale_ = false;
    active_.clear();
    auto add = [this](const std::vector<std::unique_ptr<Component>>& components) {
        for (const std::unique_ptr<Component>& c : components)
            if (!c->opened_ || c->updates_ || c->asleep_) active_.push_back(c.get());
    };
    add(kept_);
    activeKept_ = active_.size();
    if (scene_) add(scene_->Components());
}

void Engine::UpdateAll() {
    const std::uint64_t frame = time_.frameCount;
    RefreshActive();
    const std::uint64_t switches = sceneSwitches_;
    // Indices, not iterators: an update may add components (they open in the next pass).
    for (std::size_t i = 0; i < active_.size(); ++i) {
        if (i >= activeKept_ && sceneSwitches_ != switches) break;  // the screen's components went with it
        Component& c = *active_[i];
        if (!c.enabled || !c.opened_ || !c.updates_) continue;
        if (c.asleep_) {
            if (c.wakeFrame_ != frame) {
                ++c.missed_;
                continue;
            }
            c.Wake();
        }
        c.Update();
        if (i >= activeKept_ && sceneSwitches_ != switches) break;  // the update closed its own screen
        if (!c.updates_) activeStale_ = true;  // its class has no Update: later passes leave it out
    }
}

void Engine::Frame(float realSeconds) {
    const float delta = time_.deltaTime;
    time_.Advance(realSeconds);
    // A sleeper counts its missed frames at one step: a new step (the time scale changed) wakes it first.
    if (unobserved_ && time_.deltaTime != delta) WakeAll();
    services_.clock.OnFramePassed(realSeconds);
    OpenPending();
    UpdateAll();
    sequences_.Tick(time_.time, time_.frameCount);
    RunDueCalls();
    if (scene_) scene_->CollectDestroyed();
    // Comes last, so a scene activated here is opened at once but gets its first Update in the
    // next frame.
    AdvanceLoad();
}

void Engine::ScheduleCall(Component& owner, std::string operation, float delaySeconds) {
    // Due times are in game time, so the time scale stretches or shortens the delay.
    calls_.push_back({&owner, std::move(operation), time_.time + delaySeconds});
}

void Engine::CancelCalls(const Component& owner) {
    std::erase_if(calls_, [&](const DelayedCall& c) { return c.owner == &owner; });
}

void Engine::RunDueCalls() {
    // Due calls are taken out before any runs, since an operation may schedule or cancel calls and
    // change calls_. One scheduled during the batch waits for the next frame, even with no delay.
    // The batch runs in scheduling order, not by due time.
    std::vector<DelayedCall> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= time_.time + SequenceScheduler::kDueMargin) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& call : due) {
        // A call made earlier in this batch may have destroyed a later call's owner.
        bool alive = std::any_of(kept_.begin(), kept_.end(), [&](auto& c) { return c.get() == call.owner; }) ||
                     (scene_ && std::any_of(scene_->Components().begin(), scene_->Components().end(),
                                            [&](auto& c) { return c.get() == call.owner; }));
        // alive comes first because the owner pointer may dangle; it is compared above but not
        // followed.
        if (alive && !call.owner->Call(call.operation))
            services_.log.Write("no operation named " + call.operation);
    }
}

void Engine::AdvanceLoad() {
    if (loads_.empty()) return;
    PendingLoad& pending = loads_.front();
    // One step per frame, for the first load in the queue only: build (0.5), prepare (0.9),
    // activate (1).
    switch (pending.step++) {
        case 0:
            pending.staged = Build(pending.load->sceneNumber);
            pending.load->progress = 0.5f;
            break;
        case 1:
            if (onScenePrepared) onScenePrepared(*pending.staged);
            pending.load->progress = 0.9f;
            break;
        default: {
            // Both are moved out before pop_front destroys the entry. Activate runs last, when the
            // queue no longer holds this load and its hooks may add another.
            auto load = pending.load;
            auto staged = std::move(pending.staged);
            loads_.pop_front();
            load->progress = 1;
            load->isDone = true;
            Activate(std::move(staged));
            break;
        }
    }
}

std::optional<double> Engine::NextWakeIn() const {
    // Zero asks for a frame right away; nullopt means that nothing is timed and the caller may
    // wait for an outside event.
    if (!loads_.empty()) return 0.0;
    bool frames = std::any_of(kept_.begin(), kept_.end(), [](auto& c) { return c->enabled && c->WantsFrames(); });
    if (scene_)
        frames = frames || std::any_of(scene_->Components().begin(), scene_->Components().end(),
                                       [](auto& c) { return c->enabled && c->WantsFrames(); });
    if (frames) return 0.0;
    std::optional<double> due = sequences_.NextDue();
    auto earliest = [&due](double at) {
        if (!due || at < *due) due = at;
    };
    for (auto& call : calls_) earliest(call.due);
    auto timers = [&](const auto& components) {
        for (auto& c : components)
            if (c->enabled)
                if (std::optional<double> in = c->DueIn()) earliest(time_.time + *in);
    };
    timers(kept_);
    if (scene_) timers(scene_->Components());
    if (!due) return std::nullopt;
    // Converts game time to real seconds: due at 12 with the time at 10 and a scale of 2 gives 1
    // second. A scale of 0 counts as 1 to avoid dividing by zero.
    double scale = time_.timeScale > 0 ? time_.timeScale : 1;
    return std::max(0.0, (*due - time_.time) / scale);
}

bool Engine::FramesPaced() const {
    bool wanted = false;
    bool timed = false;
    auto look = [&](const auto& components) {
        for (auto& c : components)
            if (c->enabled && c->WantsFrames()) {
                wanted = true;
                timed = timed || !c->PacedFrames();
            }
    };
    look(kept_);
    if (scene_) look(scene_->Components());
    return wanted && !timed && loads_.empty();
}

void Engine::SetUnobserved(bool unobserved) {
    unobserved_ = unobserved;
    // Sleepers are woken at once here instead of at their own wakeFrame_.
    if (!unobserved) WakeAll();
}

void Engine::WakeAll() {
    ForEachComponent([](Component& c) {
        if (c.asleep_) c.Wake();
    });
}

std::optional<std::uint64_t> Engine::IdleUntilFrame() const {
    if (!unobserved_ || !loads_.empty() || unopened_ || (scene_ && scene_->HasDoomed())) return std::nullopt;
    std::uint64_t until = Component::kForever;
    // A sleeper that is not updated must not count idle frames as missed ones: no idling then. The
    // components a pass leaves out neither update nor sleep.
    RefreshActive();
    for (const Component* c : active_) {
        if (!(c->enabled && c->opened_ && c->updates_)) {
            if (c->asleep_) return std::nullopt;
            continue;
        }
        if (!c->asleep_) {
            if (!c->Resting()) return std::nullopt;
            continue;
        }
        if (c->wakeFrame_ != 0) until = std::min(until, c->wakeFrame_);
    }
    return until;
}

double Engine::NextDue() const {
    // An absolute game time, unlike the real seconds of NextWakeIn; infinity when no sequence or
    // call is waiting.
    double due = sequences_.NextDue().value_or(std::numeric_limits<double>::infinity());
    for (const DelayedCall& call : calls_) due = std::min(due, call.due);
    return due;
}

void Engine::PassIdleFrames(const GameTime& time, int frames) {
    time_ = time;
    services_.clock.OnFramesPassed(time.unscaledDeltaTime, frames);
    idleFrames_ += static_cast<std::uint64_t>(frames);
    sequences_.Pass(time_.time, time_.frameCount);
}

void Engine::EnterBackground() {
    services_.log.Write("entering background");
    SaveTogether together(services_.data);
    ForEachComponent([](Component& c) { c.OnQuit(); });
}

void Engine::EnterForeground() {
    services_.log.Write("back in the foreground");
    ForEachComponent([](Component& c) { c.OnResume(); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    {
        // Every record's last save lands as one.
        SaveTogether together(services_.data);
        ForEachComponent([](Component& c) { c.OnQuit(); });
    }
    quitRequested_ = true;
}

bool Engine::Back() {
    // One press does one thing: it ends text entry, or else goes to the first component that
    // accepts it, the scene's before the kept ones. False means nobody took it.
    if (focused_) {
        Focus(nullptr);
        return true;
    }
    if (scene_)
        for (std::size_t i = 0; i < scene_->Components().size(); ++i)
            if (scene_->Components()[i]->OnBack()) return true;
    for (std::size_t i = 0; i < kept_.size(); ++i)
        if (kept_[i]->OnBack()) return true;
    return false;
}

void Engine::Focus(InputField* field) {
    if (focused_ == field) return;
    if (focused_) {
        focused_->focused = false;
        focused_->MarkDirty();
        // The old field finishes its edit before the new one gains focus. Focusing the same field
        // again returns above and ends nothing.
        if (focused_->onEndEdit) focused_->onEndEdit(focused_->Text());
    }
    focused_ = field;
    if (focused_) {
        focused_->focused = true;
        focused_->MarkDirty();
    }
    if (onTextInput) onTextInput(focused_ != nullptr);
}

TextRenderer& Engine::Text() {
    if (!text_) text_ = std::make_unique<TextRenderer>(services_.log);
    return *text_;
}

std::vector<char32_t> Engine::Undrawable(std::string_view text) {
    std::vector<char32_t> lacking;
    for (char32_t c : Utf8::Decode(text))
        if (std::find(lacking.begin(), lacking.end(), c) == lacking.end() && !Text().HasGlyph(c)) lacking.push_back(c);
    return lacking;
}

float Engine::TextHeight(const Label& label) {
    TextRenderer& text = Text();
    const TextStyle style = TextStyle::Of(label);
    float height = 0;
    for (float scale : {1.0f, 2.0f})
        height = std::max(height, text.Height(style, text.Layout(style, scale).size(), scale) / scale);
    return height;
}

}  // namespace engine
