#include "SmallBlockPool.h"

#include <cstdlib>

namespace {

// Padded to the alignment so the block after it keeps it.
struct alignas(SmallBlockPool::kAlign) Header {
    std::size_t sizeClass;
};

}  // namespace

SmallBlockPool::~SmallBlockPool() {
    while (chunks_) {
        void* previous = *static_cast<void**>(chunks_);
        std::free(chunks_);
        chunks_ = previous;
    }
}

void* SmallBlockPool::Allocate(std::size_t bytes) {
    const std::size_t sizeClass = ClassOf(bytes);
    Header* header = nullptr;
    if (sizeClass == 0) {
        header = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
        if (!header) return nullptr;
    } else if (FreeBlock* block = free_[sizeClass]) {
        free_[sizeClass] = block->next;
        return block;
    } else {
        header = static_cast<Header*>(Carve(sizeClass));
        if (!header) return nullptr;
    }
    header->sizeClass = sizeClass;
    return header + 1;
}

void SmallBlockPool::Release(void* block) {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    const std::size_t sizeClass = header->sizeClass;
    if (sizeClass == 0) {
        std::free(header);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
}

void* SmallBlockPool::Carve(std::size_t sizeClass) {
    const std::size_t bytes = sizeof(Header) + sizeClass * kAlign;
    if (static_cast<std::size_t>(end_ - cursor_) < bytes) {
        // The rest of the old chunk is left unused: less than one block of this class.
        char* chunk = static_cast<char*>(std::malloc(kChunk));
        if (!chunk) {
            cursor_ = end_ = nullptr;
            return nullptr;
        }
        *reinterpret_cast<void**>(chunk) = chunks_;
        chunks_ = chunk;
        cursor_ = chunk + kAlign;   // the link to the chunk before, padded to the alignment
        end_ = chunk + kChunk;
    }
    void* header = cursor_;
    cursor_ += bytes;
    return header;
}
