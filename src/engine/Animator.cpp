#include "engine/Animator.h"

#include "engine/Control.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Animator::Animator(Control* target, Component* receiver_) : receiver(receiver_), target_(target) {}

void Animator::AddState(const std::string& name, AnimationClip clip) {
    clips_[name] = std::move(clip);
    if (default_.empty()) default_ = name;
}

void Animator::SetDefaultState(const std::string& name) { default_ = name; }

void Animator::OnOpen() {
    if (state_.empty() && !default_.empty()) Enter(default_);
}

void Animator::Play(const std::string& state) {
    if (!HasState(state)) {
        if (Attached()) GetEngine().GetLog().Write("animator: no state " + state);
        return;
    }
    Enter(state);
}

void Animator::Enter(const std::string& state) {
    state_ = state;
    time_ = 0;
    Apply();
    FireEvents(-1, 0);
}

void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
    CheckTransitions();
}

void Animator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
    CheckTransitions();
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::CheckTransitions() {
    for (const Transition& t : transitions_) {
        if (t.from != "*" && t.from != state_) continue;
        if (t.to == state_ && t.from == "*") continue;
        bool fires = false;
        if (!t.trigger.empty() && triggers_.count(t.trigger)) {
            triggers_.erase(t.trigger);
            fires = true;
        } else if (!t.boolName.empty() && GetBool(t.boolName) == t.boolValue) {
            fires = true;
        }
        if (fires) {
            Enter(t.to);
            return;
        }
    }
}

void Animator::Update() {
    if (state_.empty()) return;
    CheckTransitions();  // bool conditions hold over time, not only when set
    Advance(GetEngine().Time().deltaTime * speed);
}

void Animator::Advance(float dt) {
    auto it = clips_.find(state_);
    if (it == clips_.end() || dt <= 0) return;
    const AnimationClip& clip = it->second;
    float before = time_;
    time_ += dt;
    if (clip.loop && clip.duration > 0) {
        while (time_ >= clip.duration) {
            FireEvents(before, clip.duration);
            if (state_ != it->first) return;  // an event changed the state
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
        if (state_ == it->first && !clip.next.empty() && before < clip.duration) Enter(clip.next);
        return;
    }
    Apply();
    FireEvents(before, time_);
}

void Animator::FireEvents(float from, float to) {
    auto it = clips_.find(state_);
    if (it == clips_.end()) return;
    const std::string state = state_;
    // Copy: an event may enter another state and so replace what we iterate.
    auto events = it->second.events;
    for (const auto& event : events) {
        if (event.time <= from || event.time > to) continue;
        if (receiver && !receiver->Call(event.operation) && Attached())
            GetEngine().GetLog().Write("animator: no operation " + event.operation);
        if (state_ != state) return;
    }
}

void Animator::Apply() {
    auto it = clips_.find(state_);
    if (!target_ || it == clips_.end()) return;
    for (const auto& track : it->second.tracks) {
        float v = AnimationClip::Sample(track, time_);
        switch (track.channel) {
            case AnimationClip::Channel::OffsetX: target_->offset.x = v; break;
            case AnimationClip::Channel::OffsetY: target_->offset.y = v; break;
            case AnimationClip::Channel::Alpha: target_->alpha = v; break;
            case AnimationClip::Channel::Scale: target_->scale = v; break;
        }
    }
    if (!it->second.tracks.empty()) target_->MarkDirty();
}

bool Animator::WantsFrames() const {
    auto it = clips_.find(state_);
    if (it == clips_.end() || speed == 0) return false;
    const AnimationClip& clip = it->second;
    if (clip.loop) return !clip.tracks.empty() || !clip.events.empty();
    return time_ < clip.duration;
}

}  // namespace engine
