#include "PeImage_p.h"

#include <algorithm>

namespace ensemble {

namespace {

using namespace std::string_view_literals;

namespace dosHeader {
constexpr std::size_t kPeHeaderOffset = 60;
constexpr std::size_t kSize = 64;
} // namespace dosHeader

namespace peHeader {
constexpr std::size_t kSectionCount = 6;
constexpr std::size_t kOptionalHeaderSize = 20;
constexpr std::size_t kSize = 24;
constexpr std::size_t kAlignment = 8;
} // namespace peHeader

namespace optionalHeader {
constexpr std::uint16_t kPe32Magic = 0x10B;
constexpr std::uint16_t kPe32PlusMagic = 0x20B;
constexpr std::size_t kPe32PlusImageBase = 24;
constexpr std::size_t kPe32ImageBase = 28;
constexpr std::size_t kImageSize = 56;
constexpr std::size_t kPe32Directories = 96;
constexpr std::size_t kPe32PlusDirectories = 112;
} // namespace optionalHeader

namespace sectionHeader {
constexpr std::size_t kVirtualSize = 8;
constexpr std::size_t kAddress = 12;
constexpr std::size_t kRawSize = 16;
constexpr std::size_t kRawOffset = 20;
constexpr std::size_t kSize = 40;
} // namespace sectionHeader

enum Directory : std::uint32_t {
    Exports = 0,
    Imports = 1,
    Resources = 2,
    Exceptions = 3,
    BaseRelocations = 5,
    BoundImports = 11,
    ImportAddresses = 12,
    DelayedImports = 13,
    RuntimeHeader = 14,
};
constexpr std::size_t kDirectorySize = 8;

/// Only the relocations are used, but a fault in any of these refuses the file.
constexpr Directory kCheckedDirectories[] = {Exports,         Imports,         Resources,
                                             Exceptions,      BaseRelocations, BoundImports,
                                             ImportAddresses, DelayedImports,  RuntimeHeader};

/// `header` runs from the optional header, of `headerSize` bytes, to the end of the file.
bool parseDirectories(Bytes header, std::size_t headerSize, std::size_t tableOffset, PeImage &image)
{
    const auto count = numberAt<std::uint32_t>(header, tableOffset - sizeof(std::uint32_t));
    for (const Directory index : kCheckedDirectories) {
        if (index >= count)
            break;
        const std::size_t entry = tableOffset + index * kDirectorySize;
        const PeDirectory directory{numberAt<Rva>(header, entry), numberAt<std::uint32_t>(header, entry + sizeof(Rva))};
        if (entry >= headerSize || entry + kDirectorySize >= header.size() || directory.size > image.imageSize)
            return false;
        if (index == BaseRelocations)
            image.relocations = directory;
    }
    return true;
}

std::string_view parseOptionalHeader(Bytes header, std::size_t headerSize, PeImage &image)
{
    using namespace optionalHeader;
    if (headerSize >= header.size())
        return "optional header past end of file";
    if (headerSize < sizeof(kPe32Magic))
        return "optional header no magic";
    const auto magic = numberAt<std::uint16_t>(header, 0);
    if (magic != kPe32Magic && magic != kPe32PlusMagic)
        return "unrecognized magic";
    image.isPe32Plus = magic == kPe32PlusMagic;
    const std::size_t directories = image.isPe32Plus ? kPe32PlusDirectories : kPe32Directories;
    if (headerSize < directories)
        return "optional header too short";

    image.imageBase = image.isPe32Plus ? numberAt<std::uint64_t>(header, kPe32PlusImageBase)
                                       : numberAt<std::uint32_t>(header, kPe32ImageBase);
    image.imageSize = numberAt<std::uint32_t>(header, kImageSize);
    if (!parseDirectories(header, headerSize, directories, image))
        return "malformed data directory";
    return {};
}

std::string_view parseSections(Bytes file, std::size_t tableOffset, std::size_t count, PeImage &image)
{
    using namespace sectionHeader;
    if (!holds(file, tableOffset, count * kSize))
        return "section table past end of file";
    image.sections.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Bytes header = file.subspan(tableOffset + i * kSize, kSize);
        const PeSection section{
            .isText = startsWith(header, ".text\0"sv),
            .virtualSize = numberAt<std::uint32_t>(header, kVirtualSize),
            .address = numberAt<Rva>(header, kAddress),
            .rawSize = numberAt<std::uint32_t>(header, kRawSize),
            .rawOffset = numberAt<std::uint32_t>(header, kRawOffset),
        };
        if (section.rawSize != 0 && section.rawEnd() > file.size())
            return "section past end of file";
        image.sections.push_back(section);
    }
    return {};
}

} // namespace

std::string_view PeImage::parse(Bytes file)
{
    if (file.size() < dosHeader::kSize)
        return "Too small";
    if (!startsWith(file, "MZ"))
        return "Not MZ";
    const std::size_t headerOffset = numberAt<std::uint32_t>(file, dosHeader::kPeHeaderOffset);
    if (headerOffset == 0 || headerOffset >= file.size() - peHeader::kSize)
        return "Bad offset to PE header";
    if (headerOffset % peHeader::kAlignment)
        return "Misaligned PE header";
    const Bytes header = file.subspan(headerOffset);
    if (!startsWith(header, "PE\0\0"sv))
        return "no PE signature";

    const std::size_t optionalSize = numberAt<std::uint16_t>(header, peHeader::kOptionalHeaderSize);
    if (const auto fault = parseOptionalHeader(header.subspan(peHeader::kSize), optionalSize, *this); !fault.empty())
        return fault;
    return parseSections(file, headerOffset + peHeader::kSize + optionalSize,
                         numberAt<std::uint16_t>(header, peHeader::kSectionCount), *this);
}

std::optional<std::uint64_t> PeImage::fileOffsetOf(Rva rva) const
{
    for (const PeSection &section : sections) {
        if (const std::uint32_t offset = rva - section.address; offset < section.virtualSize)
            return offset < section.rawSize ? std::optional(std::uint64_t(section.rawOffset) + offset) : std::nullopt;
    }
    // The "MZ" at the start of the image and the word behind it are mapped, although no section holds them.
    constexpr Rva kAfterDosMagic = 2;
    return rva == 0 || rva == kAfterDosMagic ? std::optional<std::uint64_t>(rva) : std::nullopt;
}

Rva PeImage::rvaOf(std::uint32_t fileOffset) const
{
    for (const PeSection &section : sections) {
        if (const std::uint32_t offset = fileOffset - section.rawOffset; offset < section.rawSize)
            return section.address + offset;
    }
    return 0;
}

std::vector<PeSection> PeImage::sectionsInFileOrder() const
{
    std::vector<PeSection> sorted = sections;
    std::ranges::stable_sort(sorted, {}, &PeSection::rawOffset);
    std::vector<PeSection> ordered;
    for (const PeSection &section : sorted) {
        if (section.rawSize != 0 && (ordered.empty() || section.rawOffset >= ordered.back().rawEnd()))
            ordered.push_back(section);
    }
    return ordered;
}

} // namespace ensemble
