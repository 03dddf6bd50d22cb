#include "SmallBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// The simulator's allocator: blocks of every size are aligned, whole and apart while held, and a
// released small block comes back to the next request of its class and of no other.
namespace {

struct SizeCase {
    std::string name;
    std::size_t bytes;
    std::size_t sameClass;   // another size that shares the block's class
    std::size_t otherClass;  // a size of another class
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class SmallBlocks : public ::testing::TestWithParam<SizeCase> {
protected:
    SmallBlockPool pool;
};

TEST_P(SmallBlocks, AreAlignedWholeAndApartWhileHeld) {
    const std::size_t bytes = GetParam().bytes;
    std::vector<unsigned char*> held;
    for (int i = 0; i < 40; ++i) {
        auto* block = static_cast<unsigned char*>(pool.Allocate(bytes));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % SmallBlockPool::kAlign, 0u);
        std::memset(block, i, bytes);
        held.push_back(block);
    }
    for (std::size_t i = 0; i < held.size(); ++i)
        for (std::size_t k = 0; k < bytes; ++k) ASSERT_EQ(held[i][k], static_cast<unsigned char>(i)) << "block " << i;
    for (unsigned char* block : held) pool.Release(block);
}

TEST_P(SmallBlocks, AReleasedBlockServesItsClassOnly) {
    const SizeCase& c = GetParam();
    void* block = pool.Allocate(c.bytes);
    pool.Release(block);
    void* other = pool.Allocate(c.otherClass);
    EXPECT_NE(other, block);
    EXPECT_EQ(pool.Allocate(c.sameClass), block);
}

const SizeCase kSizes[] = {
    {"Empty", 0, 1, 17},
    {"OneByte", 1, SmallBlockPool::kAlign, SmallBlockPool::kAlign + 1},
    {"OneStep", SmallBlockPool::kAlign, 3, 3 * SmallBlockPool::kAlign},
    {"JustOverAStep", SmallBlockPool::kAlign + 1, 2 * SmallBlockPool::kAlign, 1},
    {"Largest", SmallBlockPool::kLargest, SmallBlockPool::kLargest - 1, SmallBlockPool::kLargest / 2},
};

INSTANTIATE_TEST_SUITE_P(Sizes, SmallBlocks, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST(SmallBlockPoolLarge, BlocksOverTheLargestAreAlignedAndWhole) {
    SmallBlockPool pool;
    const std::size_t bytes = SmallBlockPool::kChunk * 2;
    auto* block = static_cast<unsigned char*>(pool.Allocate(bytes));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % SmallBlockPool::kAlign, 0u);
    std::memset(block, 7, bytes);
    EXPECT_EQ(block[bytes - 1], 7);
    pool.Release(block);  // to the system's free: a sanitizer build checks it is one of the system's
}

}  // namespace
