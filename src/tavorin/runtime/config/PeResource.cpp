#include "PeResource_p.h"

#include <tavorin/platform/ByteReader.h>

#include <optional>

namespace tavorin {
namespace {

// Offsets count from the start of the structure that each name begins with.
constexpr std::uint16_t kDosMagic = 0x5A4D; // "MZ"
constexpr std::size_t kDosPeHeaderOffset = 60;
constexpr std::uint32_t kPeSignature = 0x4550; // "PE\0\0"
constexpr std::size_t kPeSectionCount = 6;
constexpr std::size_t kPeOptionalSize = 20;
constexpr std::size_t kPeHeaderSize = 24;
constexpr std::uint16_t kOptionalMagic64 = 0x20B;
constexpr std::size_t kOptionalResources32 = 112;
constexpr std::size_t kOptionalResources64 = 128;
constexpr std::size_t kSectionAddress = 12;
constexpr std::size_t kSectionSize = 40;
constexpr std::size_t kDirectoryEntryCounts = 12;
constexpr std::uint32_t kSubdirectoryFlag = 0x8000'0000;
constexpr std::uint32_t kVersionResourceType = 16;

template<typename Number>
Number numberAt(Bytes bytes, std::uint64_t offset)
{
    return ByteReader(bytes, offset).read<Number>();
}

/// What the file holds from the loaded address @p address to the end of its section.
Bytes contentAt(Bytes image, Bytes sectionTable, std::uint32_t address)
{
    for (ByteReader table(sectionTable); !table.atEnd();) {
        ByteReader section(table.readBytes(kSectionSize), kSectionAddress);
        const auto start = section.read<std::uint32_t>();
        const auto size = section.read<std::uint32_t>();
        const auto fileOffset = section.read<std::uint32_t>();
        if (address >= start && address - start < size)
            return ByteReader(ByteReader(image, fileOffset).readBytes(size), address - start).rest();
    }
    return {};
}

/// The offset that the entry @p id of a resource directory leads to; that of its first entry when no id is given.
std::optional<std::uint32_t> follow(Bytes resources, std::optional<std::uint32_t> directory,
                                    std::optional<std::uint32_t> id = {})
{
    if (!directory)
        return std::nullopt;

    ByteReader reader(resources, *directory + kDirectoryEntryCounts);
    const int namedCount = reader.read<std::uint16_t>();
    const int numberedCount = reader.read<std::uint16_t>();
    for (int left = namedCount + numberedCount; left > 0 && reader.ok(); --left) {
        const auto entryId = reader.read<std::uint32_t>();
        const auto target = reader.read<std::uint32_t>();
        if (reader.ok() && id.value_or(entryId) == entryId)
            return target & ~kSubdirectoryFlag;
    }
    return std::nullopt;
}

} // namespace

Bytes peVersionResource(Bytes image)
{
    const Bytes header = ByteReader(image, numberAt<std::uint32_t>(image, kDosPeHeaderOffset)).rest();
    if (numberAt<std::uint16_t>(image, 0) != kDosMagic || numberAt<std::uint32_t>(header, 0) != kPeSignature)
        return {};

    ByteReader reader(header, kPeHeaderSize);
    const Bytes optionalHeader = reader.readBytes(numberAt<std::uint16_t>(header, kPeOptionalSize));
    const Bytes sectionTable = reader.readBytes(numberAt<std::uint16_t>(header, kPeSectionCount) * kSectionSize);
    const bool is64Bit = numberAt<std::uint16_t>(optionalHeader, 0) == kOptionalMagic64;
    const auto address = numberAt<std::uint32_t>(optionalHeader, is64Bit ? kOptionalResources64 : kOptionalResources32);
    const Bytes resources = contentAt(image, sectionTable, address);

    // Resources are filed by type, then by name, then by language.
    const auto names = follow(resources, 0, kVersionResourceType);
    const auto dataEntry = follow(resources, follow(resources, names));
    if (!dataEntry)
        return {};

    ByteReader entry(resources, *dataEntry);
    const Bytes content = contentAt(image, sectionTable, entry.read<std::uint32_t>());
    return ByteReader(content).readBytes(entry.read<std::uint32_t>());
}

} // namespace tavorin
