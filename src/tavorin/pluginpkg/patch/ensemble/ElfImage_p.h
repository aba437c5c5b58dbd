#pragma once

#include <tavorin/pluginpkg/patch/ensemble/ImageProgram_p.h>

#include <optional>
#include <string_view>
#include <vector>

namespace ensemble {

struct ElfSection
{
    std::uint32_t type = 0;
    Rva address = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    std::uint32_t entrySize = 0;

    [[nodiscard]] std::uint64_t end() const { return std::uint64_t(offset) + size; }
    [[nodiscard]] bool contains(std::uint64_t fileOffset) const { return fileOffset >= offset && fileOffset < end(); }
    /// Whether the disassembler looks into the section. All others are bytes between these.
    [[nodiscard]] bool isWalked() const;
};

struct ElfSegment
{
    std::uint32_t type = 0;
    std::uint32_t offset = 0;
    Rva address = 0;
    std::uint32_t fileSize = 0;
    std::uint32_t memorySize = 0;

    [[nodiscard]] bool contains(Rva rva) const { return rva >= address && rva - address < memorySize; }
};

/// The entries of a REL section. They are read eight bytes apart, whatever entry size gave their number.
class ElfRelocations
{
public:
    ElfRelocations(Bytes file, const ElfSection &section);

    [[nodiscard]] std::size_t count() const { return m_count; }
    [[nodiscard]] Rva offset(std::size_t index) const;
    [[nodiscard]] std::uint32_t info(std::size_t index) const;

    /// The bytes of the section in front of entry `index`, and from it on.
    [[nodiscard]] Bytes before(std::size_t index) const;
    [[nodiscard]] Bytes from(std::size_t index) const;

private:
    Bytes m_bytes;
    std::size_t m_count;
};

/// What the headers of a 32-bit little-endian ELF file say. Every section starts within the file, and the walked ones
/// end there too.
struct ElfImage
{
    /// Returns why `file` is refused, or nothing.
    [[nodiscard]] std::string_view parse(Bytes file, std::uint16_t machine);

    [[nodiscard]] std::optional<std::uint64_t> fileOffsetOf(Rva rva) const;
    [[nodiscard]] bool isLoaded(Rva rva) const;
    /// Whether `rva` lies in a walked section.
    [[nodiscard]] bool isRelocatable(Rva rva) const;

    std::vector<ElfSection> sections;
    std::vector<ElfSegment> segments;
    std::uint64_t extent = 0; ///< The end of the last thing that the headers name.
};

} // namespace ensemble
