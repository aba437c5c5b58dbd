#include "ElfImage_p.h"

#include <algorithm>
#include <cstddef>
#include <elf.h>

namespace ensemble {

namespace {

/// Sections are walked in table order, so a table that jumps about repeats bytes. Linkers repeat a few; a forged table
/// could repeat the whole file thousands of times.
constexpr std::uint64_t kMaxWalksOfFile = 8;

std::string_view checkIdentity(Bytes file, std::uint16_t machine)
{
    if (file.size() < sizeof(Elf32_Ehdr))
        return "Too small";
    if (!startsWith(file, ELFMAG))
        return "No Magic Number";
    const auto type = numberAt<Elf32_Half>(file, offsetof(Elf32_Ehdr, e_type));
    if (type != ET_EXEC && type != ET_DYN)
        return "Not an executable file or shared library";
    if (numberAt<Elf32_Half>(file, offsetof(Elf32_Ehdr, e_machine)) != machine)
        return "Not a supported architecture";
    if (numberAt<Elf32_Word>(file, offsetof(Elf32_Ehdr, e_version)) != EV_CURRENT)
        return "Unknown file version";
    if (numberAt<Elf32_Half>(file, offsetof(Elf32_Ehdr, e_shentsize)) != sizeof(Elf32_Shdr))
        return "Unexpected section header size";
    return {};
}

ElfSection readSection(Bytes header)
{
    return {
        .type = numberAt<Elf32_Word>(header, offsetof(Elf32_Shdr, sh_type)),
        .address = numberAt<Elf32_Addr>(header, offsetof(Elf32_Shdr, sh_addr)),
        .offset = numberAt<Elf32_Off>(header, offsetof(Elf32_Shdr, sh_offset)),
        .size = numberAt<Elf32_Word>(header, offsetof(Elf32_Shdr, sh_size)),
        .entrySize = numberAt<Elf32_Word>(header, offsetof(Elf32_Shdr, sh_entsize)),
    };
}

ElfSegment readSegment(Bytes header)
{
    return {
        .type = numberAt<Elf32_Word>(header, offsetof(Elf32_Phdr, p_type)),
        .offset = numberAt<Elf32_Off>(header, offsetof(Elf32_Phdr, p_offset)),
        .address = numberAt<Elf32_Addr>(header, offsetof(Elf32_Phdr, p_vaddr)),
        .fileSize = numberAt<Elf32_Word>(header, offsetof(Elf32_Phdr, p_filesz)),
        .memorySize = numberAt<Elf32_Word>(header, offsetof(Elf32_Phdr, p_memsz)),
    };
}

std::string_view checkSections(const std::vector<ElfSection> &sections, std::size_t fileSize)
{
    std::uint64_t position = 0;
    std::uint64_t walked = 0;
    for (const ElfSection &section : sections) {
        const std::uint64_t next = section.isWalked() ? section.end() : section.offset;
        if (next > fileSize)
            return "Out of bounds section";
        if (section.type == SHT_REL && section.entrySize < sizeof(Elf32_Rel))
            return "Unexpected relocation size";
        walked += next - std::min<std::uint64_t>(position, section.offset);
        position = next;
    }
    if (walked > kMaxWalksOfFile * fileSize)
        return "Overlapping sections";
    return {};
}

} // namespace

bool ElfSection::isWalked() const
{
    return type == SHT_PROGBITS || type == SHT_REL;
}

ElfRelocations::ElfRelocations(Bytes file, const ElfSection &section)
    : m_bytes(file.subspan(section.offset, section.size))
    , m_count(section.size / section.entrySize)
{
}

Rva ElfRelocations::offset(std::size_t index) const
{
    return numberAt<Elf32_Addr>(from(index), offsetof(Elf32_Rel, r_offset));
}

std::uint32_t ElfRelocations::info(std::size_t index) const
{
    return numberAt<Elf32_Word>(from(index), offsetof(Elf32_Rel, r_info));
}

Bytes ElfRelocations::before(std::size_t index) const
{
    return m_bytes.first(index * sizeof(Elf32_Rel));
}

Bytes ElfRelocations::from(std::size_t index) const
{
    return m_bytes.subspan(index * sizeof(Elf32_Rel));
}

std::string_view ElfImage::parse(Bytes file, std::uint16_t machine)
{
    if (const auto fault = checkIdentity(file, machine); !fault.empty())
        return fault;

    const std::size_t sectionTable = numberAt<Elf32_Off>(file, offsetof(Elf32_Ehdr, e_shoff));
    const std::size_t sectionTableEnd =
        sectionTable + numberAt<Elf32_Half>(file, offsetof(Elf32_Ehdr, e_shnum)) * sizeof(Elf32_Shdr);
    if (sectionTable >= file.size())
        return "Out of bounds section header table offset";
    if (sectionTableEnd > file.size())
        return "Out of bounds section header table";

    const std::size_t segmentTable = numberAt<Elf32_Off>(file, offsetof(Elf32_Ehdr, e_phoff));
    const std::size_t segmentTableEnd =
        segmentTable + numberAt<Elf32_Half>(file, offsetof(Elf32_Ehdr, e_phnum)) * sizeof(Elf32_Phdr);
    if (segmentTable >= file.size())
        return "Out of bounds program header table offset";
    if (segmentTableEnd > file.size())
        return "Out of bounds program header table";

    *this = {.extent = std::max(sectionTableEnd, segmentTableEnd)};
    for (std::size_t offset = sectionTable; offset < sectionTableEnd; offset += sizeof(Elf32_Shdr)) {
        const ElfSection &section = sections.emplace_back(readSection(file.subspan(offset)));
        if (section.type != SHT_NOBITS)
            extent = std::max(extent, section.end());
    }
    for (std::size_t offset = segmentTable; offset < segmentTableEnd; offset += sizeof(Elf32_Phdr)) {
        const ElfSegment &segment = segments.emplace_back(readSegment(file.subspan(offset)));
        extent = std::max(extent, std::uint64_t(segment.offset) + segment.fileSize);
    }
    return checkSections(sections, file.size());
}

std::optional<std::uint64_t> ElfImage::fileOffsetOf(Rva rva) const
{
    for (const ElfSegment &segment : segments) {
        if (segment.contains(rva) && rva - segment.address < segment.fileSize)
            return std::uint64_t(segment.offset) + (rva - segment.address);
    }
    return std::nullopt;
}

bool ElfImage::isLoaded(Rva rva) const
{
    return std::ranges::any_of(
        segments, [rva](const ElfSegment &segment) { return segment.type == PT_LOAD && segment.contains(rva); });
}

bool ElfImage::isRelocatable(Rva rva) const
{
    const auto offset = fileOffsetOf(rva);
    return offset && std::ranges::any_of(sections, [offset](const ElfSection &section) {
               return section.isWalked() && section.contains(*offset);
           });
}

} // namespace ensemble
