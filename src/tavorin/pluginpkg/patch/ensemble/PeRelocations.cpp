#include "PeRelocations_p.h"

#include <algorithm>

namespace ensemble {

namespace {

using Entry = std::uint16_t;

constexpr std::size_t kBlockSizeOffset = 4;
constexpr std::size_t kBlockHeaderSize = 8;
constexpr std::size_t kBlockAlignment = 4;
constexpr std::size_t kMaxBlockEntries = 4096;
constexpr unsigned kPageBits = 12;
constexpr Rva kOffsetInPageMask = (1U << kPageBits) - 1;

Rva pageOf(Rva rva)
{
    return rva & ~kOffsetInPageMask;
}

bool writeBlock(std::span<const Rva> locations, PeRelocationType type, WriteStream &target)
{
    const bool needsPadding = locations.size() % 2;
    const auto size = std::uint32_t(kBlockHeaderSize + (locations.size() + needsPadding) * sizeof(Entry));
    const auto writeEntry = [&](Rva rva) {
        return target.WriteLittleEndian(Entry(Entry(type) << kPageBits | (rva & kOffsetInPageMask)));
    };
    return target.WriteLittleEndian(pageOf(locations.front())) && target.WriteLittleEndian(size)
        && std::ranges::all_of(locations, writeEntry)
        && (!needsPadding || target.WriteLittleEndian(Entry(PeRelocationType::Padding)));
}

} // namespace

std::string_view readPeRelocations(Bytes bytes, std::size_t tableSize, PeRelocationType type, List<Rva> &locations)
{
    for (std::size_t block = 0; block + kBlockHeaderSize < tableSize;) {
        const auto page = numberAt<Rva>(bytes, block);
        const auto size = numberAt<std::uint32_t>(bytes, block + kBlockSizeOffset);
        if (size < kBlockHeaderSize || size % kBlockAlignment)
            return "unreasonable relocs block";
        if (!holds(bytes, block, size))
            return ".relocs block outside image";
        for (std::size_t offset = kBlockHeaderSize; offset < size; offset += sizeof(Entry)) {
            const auto entry = numberAt<Entry>(bytes, block + offset);
            const auto entryType = PeRelocationType(entry >> kPageBits);
            if (entryType == type)
                locations.push_back(page + (entry & kOffsetInPageMask));
            else if (entryType != PeRelocationType::Padding)
                return "unknown type of reloc";
        }
        block += size;
    }
    return {};
}

bool writePeRelocations(std::span<const Rva> locations, PeRelocationType type, WriteStream &target)
{
    while (!locations.empty()) {
        const auto candidates = locations.first(std::min(locations.size(), kMaxBlockEntries));
        const auto pageEnd = std::ranges::upper_bound(candidates, pageOf(locations.front()), {}, pageOf);
        const std::span block(candidates.begin(), pageEnd);
        if (!writeBlock(block, type, target))
            return false;
        locations = locations.subspan(block.size());
    }
    return true;
}

} // namespace ensemble
