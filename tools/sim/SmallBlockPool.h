#pragma once
#include <array>
#include <cstddef>

// The simulator's small blocks: every run builds and tears down a whole battle screen, some thousands of
// small blocks each time, and the system allocator's bookkeeping for them was about a sixth of a run's
// instructions. Blocks up to kLargest bytes come from free lists by size class, carved from chunks the
// pool never gives back (a batch program can keep what its busiest run needed); larger ones go to the
// system. Each block carries its class in a header just before it, so a release needs no size. One pool
// per thread (see SimAllocator.cpp); a block may be released on another thread than the one it came from.
class SmallBlockPool {
public:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kLargest = 1024;
    static constexpr std::size_t kChunk = std::size_t{1} << 16;

    SmallBlockPool() = default;
    // Gives the chunks back: only for a pool whose blocks are all released (a test's own).
    ~SmallBlockPool();
    SmallBlockPool(const SmallBlockPool&) = delete;
    SmallBlockPool& operator=(const SmallBlockPool&) = delete;

    // nullptr when the system has no memory left.
    void* Allocate(std::size_t bytes);
    void Release(void* block);

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // The class of a block of `bytes`: its size in kAlign steps, 0 for one of the system's.
    static std::size_t ClassOf(std::size_t bytes) {
        return bytes > kLargest ? 0 : (bytes + kAlign - 1) / kAlign + (bytes == 0);
    }
    void* Carve(std::size_t sizeClass);

    std::array<FreeBlock*, kLargest / kAlign + 1> free_{};
    // The chunks, each holding the one before it in its first bytes: all stay reachable from the pool.
    void* chunks_ = nullptr;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};
