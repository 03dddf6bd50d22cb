#include "engine/SequenceScheduler.h"

#include <algorithm>

namespace engine {

void Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& promise = h.promise();
    if (!promise.continuation) return;
    promise.run->waiting = promise.continuation;
    promise.run->handOver = true;
}

void Sequence::await_suspend(Handle caller) noexcept {
    SequenceRun* run = caller.promise().run;
    handle_.promise().run = run;
    handle_.promise().continuation = caller;
    run->waiting = handle_;
    run->handOver = true;
}

void Wait::await_suspend(Sequence::Handle h) const noexcept {
    SequenceRun* run = h.promise().run;
    run->waiting = h;
    run->resumeAt = run->scheduler->Now() + seconds;
    run->yieldFrame = run->scheduler->Frame();
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    SequenceRun* run = h.promise().run;
    run->waiting = h;
    run->resumeAt = run->scheduler->Now();
    run->yieldFrame = run->scheduler->Frame();
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& run : runs_) Destroy(*run);
}

void SequenceScheduler::Start(const void* owner, Sequence sequence) {
    Sequence::Handle root = sequence.Release();
    if (!root) return;
    auto run = std::make_unique<SequenceRun>();
    run->scheduler = this;
    run->root = root;
    run->waiting = root;
    run->owner = owner;
    root.promise().run = run.get();
    // Stays valid if the first step starts more sequences and runs_ reallocates, since the run
    // itself is on the heap.
    SequenceRun& ref = *run;
    runs_.push_back(std::move(run));
    Resume(ref);
    if (ticking_ == 0) Sweep();
}

void SequenceScheduler::Resume(SequenceRun& run) {
    run.executing = true;
    // Entering an awaited sequence or returning from one goes on at once; only a wait ends the pass.
    do {
        run.handOver = false;
        run.waiting.resume();
    } while (run.handOver);
    run.executing = false;
    if (run.root.done() || run.cancelled) Destroy(run);
}

void SequenceScheduler::Destroy(SequenceRun& run) {
    if (run.root) run.root.destroy();
    run.root = {};
    run.waiting = {};
    run.cancelled = true;
}

void SequenceScheduler::StopAll(const void* owner) {
    for (auto& run : runs_) {
        if (run->owner != owner || !run->root) continue;
        run->cancelled = true;
        // A coroutine must not be destroyed while it is running, so Resume does it afterwards.
        if (!run->executing) Destroy(*run);
    }
    if (ticking_ == 0) Sweep();
}

void SequenceScheduler::Tick(double now, std::uint64_t frame) {
    now_ = now;
    frame_ = frame;
    ++ticking_;
    // Sequences started during this pass ran their first step already; they wait for the next frame.
    const std::size_t count = runs_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceRun& run = *runs_[i];
        if (run.cancelled || !run.root) continue;
        // The frame test makes even Wait{0} last until a later frame.
        if (run.yieldFrame >= frame || run.resumeAt > now + kDueMargin) continue;
        Resume(run);
    }
    --ticking_;
    Sweep();
}

void SequenceScheduler::Sweep() {
    std::erase_if(runs_, [](const std::unique_ptr<SequenceRun>& run) { return !run->root && !run->executing; });
}

std::size_t SequenceScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(runs_.begin(), runs_.end(), [](auto& r) { return !r->cancelled; }));
}

std::size_t SequenceScheduler::CountOf(const void* owner) const {
    return static_cast<std::size_t>(
        std::count_if(runs_.begin(), runs_.end(), [owner](auto& r) { return !r->cancelled && r->owner == owner; }));
}

// A sequence on NextFrame counts with the time it suspended at, so the result may already have
// passed.
std::optional<double> SequenceScheduler::NextDue() const {
    std::optional<double> due;
    for (auto& run : runs_) {
        if (run->cancelled) continue;
        if (!due || run->resumeAt < *due) due = run->resumeAt;
    }
    return due;
}

}  // namespace engine
