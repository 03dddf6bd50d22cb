// The simulator's operator new and delete: every thread's small blocks from its own SmallBlockPool.
#include <cstddef>
#include <new>

#include "SmallBlockPool.h"

namespace {

// Constant-initialized and never destroyed: blocks are released until the process ends.
thread_local constinit SmallBlockPool pool;

void* AllocateOrThrow(std::size_t bytes) {
    if (void* block = pool.Allocate(bytes)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new[](std::size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return pool.Allocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return pool.Allocate(bytes); }
void operator delete(void* block) noexcept { pool.Release(block); }
void operator delete[](void* block) noexcept { pool.Release(block); }
void operator delete(void* block, std::size_t) noexcept { pool.Release(block); }
void operator delete[](void* block, std::size_t) noexcept { pool.Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { pool.Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { pool.Release(block); }
