#include "engine/Animator.h"

#include <algorithm>

#include "engine/Control.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {

float& ChannelOf(Control& control, AnimationClip::Channel channel) {
    switch (channel) {
        case AnimationClip::Channel::OffsetX: return control.offset.x;
        case AnimationClip::Channel::OffsetY: return control.offset.y;
        case AnimationClip::Channel::Alpha: return control.alpha;
        case AnimationClip::Channel::Scale: break;
    }
    return control.scale;
}

}  // namespace

Animator::Animator(Control* target, Component* receiver_) : receiver(receiver_), target_(target) {
    Intern("");  // id 0: no state
}

int Animator::Intern(std::string_view name) const {
    auto it = ids_.find(name);
    if (it != ids_.end()) return it->second;
    const int id = static_cast<int>(names_.size());
    ids_.emplace(std::string(name), id);
    names_.emplace_back(name);
    triggers_.push_back(false);
    bools_.push_back(false);
    return id;
}

int Animator::Find(std::string_view name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? kNone : it->second;
}

void Animator::AddState(const std::string& name, AnimationClip clip) {
    if (name == state_) Wake();
    AnimationClip& stored = clips_[name];
    stored = std::move(clip);
    if (name == state_) clip_ = &stored;  // the current state may have been entered before its clip came
    if (default_.empty()) default_ = name;
}

void Animator::AddTransition(const Transition& t) {
    auto optional = [this](const std::string& name) { return name.empty() ? kNone : Intern(name); };
    rules_.push_back({t.from == "*" ? kNone : Intern(t.from), Intern(t.to), optional(t.trigger),
                      optional(t.boolName), t.boolValue});
}

void Animator::SetDefaultState(const std::string& name) { default_ = name; }

void Animator::OnOpen() {
    if (state_.empty() && !default_.empty()) Enter(Intern(default_));
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        if (Attached()) GetEngine().GetLog().Write("animator: no state " + state);
        return;
    }
    Enter(Intern(state));
}

void Animator::Enter(int state) {
    Wake();
    state_ = names_[static_cast<std::size_t>(state)];
    stateId_ = state;
    auto it = clips_.find(state_);
    clip_ = it == clips_.end() ? nullptr : &it->second;
    time_ = 0;
    Apply();
    FireEvents(-1, 0);
}

void Animator::SetTrigger(const std::string& name) {
    Wake();
    triggers_[static_cast<std::size_t>(Intern(name))] = true;
    CheckTransitions();
}

void Animator::ResetTrigger(const std::string& name) {
    const int id = Find(name);
    if (id != kNone) triggers_[static_cast<std::size_t>(id)] = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    Wake();
    bools_[static_cast<std::size_t>(Intern(name))] = value;
    CheckTransitions();
}

bool Animator::GetBool(std::string_view name) const {
    const int id = Find(name);
    return id != kNone && bools_[static_cast<std::size_t>(id)];
}

void Animator::SetSpeed(float speed) {
    Wake();
    speed_ = speed;
}

const Animator::Rule* Animator::FiringRule() const {
    for (const Rule& rule : rules_) {
        if (rule.from != kNone && rule.from != stateId_) continue;
        if (rule.to == stateId_ && rule.from == kNone) continue;
        if (rule.trigger != kNone && triggers_[static_cast<std::size_t>(rule.trigger)]) return &rule;
        if (rule.boolName != kNone && bools_[static_cast<std::size_t>(rule.boolName)] == rule.boolValue) return &rule;
    }
    return nullptr;
}

void Animator::CheckTransitions() {
    const Rule* rule = FiringRule();
    if (!rule) return;
    if (rule->trigger != kNone) triggers_[static_cast<std::size_t>(rule->trigger)] = false;  // spent by firing
    Enter(rule->to);
}

void Animator::Update() {
    if (stateId_ == 0) {
        Sleep();  // nothing but Play or a transition's entry starts it
        return;
    }
    CheckTransitions();  // bool conditions hold over time, not only when set
    const float dt = GetEngine().Time().deltaTime * speed_;
    Advance(dt);
    const std::uint64_t quiet = QuietFrames(dt);
    if (quiet > 0 && Sleep(quiet)) step_ = dt;
}

std::uint64_t Animator::QuietFrames(float dt) const {
    // Far enough to sleep through any clip of a few seconds; waking early only costs a frame.
    constexpr std::uint64_t kLookahead = 3600;
    if (FiringRule()) return 0;
    if (!clip_ || dt <= 0) return kForever;
    const AnimationClip& clip = *clip_;
    const bool loops = clip.loop && clip.duration > 0;
    if (loops ? clip.events.empty() : time_ >= clip.duration) return kForever;  // held on its last frame
    // The sums Advance makes, up to the first frame that wraps, ends the clip or reaches an event.
    float time = time_;
    for (std::uint64_t frames = 0; frames < kLookahead; ++frames) {
        const float before = time;
        time += dt;
        if (time >= clip.duration) return frames;
        for (const auto& event : clip.events)
            if (event.time > before && event.time <= time) return frames;
    }
    return kLookahead;
}

float Animator::CaughtUpTime() const {
    float time = time_;
    if (!clip_ || step_ <= 0) return time;
    const AnimationClip& clip = *clip_;
    const bool loops = clip.loop && clip.duration > 0;
    // Frame by frame as Advance adds, so the clock lands where the missed frames would have left it.
    for (std::uint64_t n = MissedFrames(); n > 0; --n) {
        time += step_;
        if (loops) {
            while (time >= clip.duration) time -= clip.duration;
        } else if (time >= clip.duration) {
            return clip.duration;  // held on its last frame for the rest of the missed ones
        }
    }
    return time;
}

void Animator::Wake() {
    if (!Asleep()) return;
    const bool missed = MissedFrames() > 0;
    time_ = CaughtUpTime();
    Component::Wake();
    if (missed) Apply();
}

void Animator::Advance(float dt) {
    if (!clip_ || dt <= 0) return;
    const AnimationClip& clip = *clip_;
    float before = time_;
    time_ += dt;
    if (clip.loop && clip.duration > 0) {
        while (time_ >= clip.duration) {
            FireEvents(before, clip.duration);
            if (clip_ != &clip) return;  // an event changed the state
            time_ -= clip.duration;
            before = -1;
            FireEvents(before, 0);
        }
        FireEvents(before, time_);
        Apply();
        return;
    }
    if (time_ >= clip.duration) {
        time_ = clip.duration;
        Apply();
        FireEvents(before, time_);
        if (clip_ == &clip && !clip.next.empty() && before < clip.duration) Enter(Intern(clip.next));
        return;
    }
    Apply();
    FireEvents(before, time_);
}

void Animator::FireEvents(float from, float to) {
    const AnimationClip* clip = clip_;
    if (!clip) return;
    auto due = [from, to](const AnimationClip::Event& event) { return event.time > from && event.time <= to; };
    bool any = false;
    for (const auto& event : clip->events) any = any || due(event);
    if (!any) return;
    // Copy: an event may enter another state or replace this clip, and so what we iterate.
    const auto events = clip->events;
    for (const auto& event : events) {
        if (!due(event)) continue;
        if (receiver && !receiver->Call(event.operation) && Attached())
            GetEngine().GetLog().Write("animator: no operation " + event.operation);
        if (clip_ != clip) return;  // the state changed: its own events are no longer ours to fire
    }
}

void Animator::Apply() {
    if (!target_ || !clip_) return;
    bool changed = false;
    for (const auto& track : clip_->tracks) {
        float& channel = ChannelOf(*target_, track.channel);
        const float v = AnimationClip::Sample(track, time_);
        changed = changed || v != channel;
        channel = v;
    }
    // A clip resting on its last frame sets the same values every frame, and a hidden control is not
    // drawn (showing it redraws): neither needs a new picture.
    if (changed && target_->IsShown()) target_->MarkDirty();
}

bool Animator::PacedFrames() const { return clip_ && clip_->loop && clip_->events.empty(); }

bool Animator::WantsFrames() const {
    if (!clip_ || speed_ == 0) return false;
    const AnimationClip& clip = *clip_;
    if (!clip.loop && time_ >= clip.duration) return false;
    // Events and the next state are due on time; what the player cannot see moving needs no frames.
    if (!clip.events.empty() || (!clip.loop && !clip.next.empty())) return true;
    return target_ && target_->IsShown() && std::any_of(clip.tracks.begin(), clip.tracks.end(), AnimationClip::Moves);
}

}  // namespace engine
