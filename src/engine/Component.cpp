#include "engine/Component.h"

#include "engine/Engine.h"

namespace engine {

// Pending sequences and calls refer to this object, so they are dropped before it goes; an
// unattached component has none to drop.
Component::~Component() {
    if (engine_) {
        engine_->Sequences().StopAll(this);
        engine_->CancelCalls(*this);
    }
}

void Component::StartSequence(Sequence sequence) { engine_->Sequences().Start(this, std::move(sequence)); }

void Component::StopAllSequences() { engine_->Sequences().StopAll(this); }

std::size_t Component::RunningSequences() const { return engine_ ? engine_->Sequences().CountOf(this) : 0; }

void Component::Bind(const std::string& name, std::function<void()> operation) { operations_[name] = std::move(operation); }

bool Component::Call(const std::string& name) {
    auto it = operations_.find(name);
    if (it == operations_.end()) return false;
    auto operation = it->second;  // the operation may rebind itself
    operation();
    return true;
}

void Component::Invoke(const std::string& name, float delaySeconds) { engine_->ScheduleCall(*this, name, delaySeconds); }

void Component::CancelInvoke() { engine_->CancelCalls(*this); }

bool Component::Sleep(std::uint64_t frames) {
    if (!engine_ || !engine_->Unobserved()) return false;
    // A frame pass leaves out the components whose class has no Update, unless they sleep.
    if (!updates_) engine_->ComponentsChanged();
    asleep_ = true;
    missed_ = 0;
    idleMark_ = engine_->IdleFrameCount();
    const std::uint64_t now = engine_->Time().frameCount;
    wakeFrame_ = frames >= kForever - now - 1 ? 0 : now + frames + 1;
    return true;
}

std::uint64_t Component::MissedFrames() const {
    // Adds the idle frames passed since falling asleep to those counted in missed_.
    return asleep_ ? missed_ + (engine_->IdleFrameCount() - idleMark_) : 0;
}

}  // namespace engine
