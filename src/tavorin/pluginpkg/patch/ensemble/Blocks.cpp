#include "Blocks_p.h"

#include <tavorin/platform/ScratchMapping.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace ensemble {

namespace {

using tavorin::platform::ScratchMapping;

/// Lies in front of every block, so that the block's address is enough to release it.
struct alignas(std::max_align_t) BlockHeader
{
    std::optional<ScratchMapping> mapping;
};

} // namespace

void *allocateBlock(std::size_t size) noexcept
{
    const std::size_t total = sizeof(BlockHeader) + size;
    if (void *memory = size < kMappedBlockSize ? std::malloc(total) : nullptr)
        return new (memory) BlockHeader + 1;

    auto mapping = ScratchMapping::create(total);
    if (!mapping)
        return nullptr;
    void *memory = mapping->bytes().data();
    return new (memory) BlockHeader{std::move(mapping)} + 1;
}

void releaseBlock(void *block) noexcept
{
    if (!block)
        return;
    BlockHeader *header = static_cast<BlockHeader *>(block) - 1;
    // Moved out first: the header lies within the memory that the mapping takes with it.
    const auto mapping = std::move(header->mapping);
    std::destroy_at(header);
    if (!mapping)
        std::free(header);
}

} // namespace ensemble
