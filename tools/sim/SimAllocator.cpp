// The simulator's operator new and delete: every thread's small blocks from its own SmallBlockPool.
#include <cstddef>
#include <new>

#include "SmallBlockPool.h"

namespace {

// Made in place on first use and never destroyed: blocks are released until the process ends, after
// every other destructor. Placement makes it without calling the operator new it serves.
alignas(SmallBlockPool) thread_local constinit unsigned char poolBytes[sizeof(SmallBlockPool)]{};
thread_local constinit SmallBlockPool* poolMade = nullptr;

SmallBlockPool& Pool() {
    if (!poolMade) poolMade = ::new (static_cast<void*>(poolBytes)) SmallBlockPool();
    return *poolMade;
}

void* AllocateOrThrow(std::size_t bytes) {
    if (void* block = Pool().Allocate(bytes)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new[](std::size_t bytes) { return AllocateOrThrow(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return Pool().Allocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return Pool().Allocate(bytes); }
void operator delete(void* block) noexcept { Pool().Release(block); }
void operator delete[](void* block) noexcept { Pool().Release(block); }
void operator delete(void* block, std::size_t) noexcept { Pool().Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Pool().Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Pool().Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Pool().Release(block); }
