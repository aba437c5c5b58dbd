#pragma once

#include <tavorin/Export.h>

#include <cstddef>
#include <new>
#include <vector>

namespace ensemble {

/// Patching holds several copies of a large file at once. From this size on a block is a mapping of a nameless
/// temporary file, which the system can page out, instead of a piece of the heap.
inline constexpr std::size_t kMappedBlockSize = 5 * 1024 * 1024;

/// Null if there is no room.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT void *allocateBlock(std::size_t size) noexcept;
TAVORIN_AUTOTEST_EXPORT void releaseBlock(void *block) noexcept;

template<typename T>
struct BlockAllocator
{
    using value_type = T;

    BlockAllocator() = default;
    template<typename U>
    BlockAllocator(const BlockAllocator<U> &) noexcept
    {
    }

    [[nodiscard]] T *allocate(std::size_t count)
    {
        if (void *block = allocateBlock(count * sizeof(T)))
            return static_cast<T *>(block);
        throw std::bad_alloc();
    }
    void deallocate(T *block, std::size_t) noexcept { releaseBlock(block); }

    bool operator==(const BlockAllocator &) const = default;
};

/// For every list whose length a patch decides.
template<typename T>
using List = std::vector<T, BlockAllocator<T>>;

} // namespace ensemble
