#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Sequence.h"

namespace engine {

class SequenceScheduler;

// One started sequence (with the sequences it awaits) and what it waits for.
struct SequenceRun {
    SequenceScheduler* scheduler = nullptr;
    Sequence::Handle root;
    CoroutineHandle<> waiting;        // the innermost suspended sequence
    const void* owner = nullptr;
    double resumeAt = 0;              // scaled game time
    std::uint64_t yieldFrame = 0;     // never resumed in the frame it suspended
    bool executing = false;
    bool handOver = false;            // `waiting` runs on in this pass: it was awaited or its callee ended
    bool cancelled = false;
};

// Runs the waiting sequences of every component: starts them, resumes them
// when their wait is over, and stops all of one owner's at once.
class SequenceScheduler {
public:
    // Frame times are sums of 1/60 steps; a wait due within this margin is due now.
    static constexpr double kDueMargin = 1e-7;

    ~SequenceScheduler();

    // Runs the sequence at once up to its first wait.
    void Start(const void* owner, Sequence sequence);
    // Stops every sequence of the owner; a running one ends at its next wait.
    void StopAll(const void* owner);
    // Resumes every sequence whose wait is over, at scaled time `now` in frame `frame`.
    void Tick(double now, std::uint64_t frame);

    // A frame in which nothing was due passed: later waits count from its time.
    void Pass(double now, std::uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    double Now() const { return now_; }
    std::uint64_t Frame() const { return frame_; }
    std::size_t Count() const;
    std::size_t CountOf(const void* owner) const;
    // The earliest scaled time at which some sequence wants to resume.
    std::optional<double> NextDue() const;

private:
    void Resume(SequenceRun& run);
    void Destroy(SequenceRun& run);
    void Sweep();

    std::vector<std::unique_ptr<SequenceRun>> runs_;
    double now_ = 0;
    std::uint64_t frame_ = 0;
    int ticking_ = 0;
};

}  // namespace engine
