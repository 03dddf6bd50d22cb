#pragma once
#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

struct SequenceRun;

// A waiting sequence: a coroutine that waits on scaled game time between its
// steps (`co_await Wait{0.5}`), on the next frame (`co_await NextFrame{}`), or
// on another sequence (`co_await Other()`). A sequence is started by its
// owning component and resumed by the scheduler once per frame.
class Sequence {
public:
    struct promise_type {
        SequenceRun* run = nullptr;
        CoroutineHandle<> continuation;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        // An awaited sequence that ends hands its caller back to the scheduler to run on at once.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(CoroutineHandle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Game rules raise no exceptions; one escaping a sequence is a programming fault.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = CoroutineHandle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence from another one runs it to its end as part of the caller: the scheduler
    // resumes it in the caller's place, in the same pass.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Suspends the sequence for a number of seconds of scaled game time.
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Suspends the sequence until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
