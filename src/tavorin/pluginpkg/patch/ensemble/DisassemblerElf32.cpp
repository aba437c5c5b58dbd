#include "DisassemblerElf32_p.h"

#include <algorithm>
#include <elf.h>
#include <limits>

namespace ensemble {

namespace {

constexpr std::uint64_t kNoOffset = std::numeric_limits<std::uint64_t>::max() - kAddressSize;

template<typename T, typename Predicate>
void dropWhile(std::span<const T> &items, Predicate predicate)
{
    items = {std::ranges::find_if_not(items, predicate), items.end()};
}

} // namespace

DisassemblerElf32::DisassemblerElf32(Bytes element, std::uint16_t machine, std::uint32_t relativeInfo)
    : Disassembler(element)
    , m_machine(machine)
    , m_relativeInfo(relativeInfo)
{
}

bool DisassemblerElf32::ParseHeader()
{
    if (const auto fault = m_image.parse(element(), m_machine); !fault.empty())
        return Fail(fault);
    ClampLength(m_image.extent);
    return Succeed();
}

bool DisassemblerElf32::addBranch(const TypedRVA &branch)
{
    if (!m_image.isLoaded(branch.rva + branch.displacement))
        return false;
    m_branches.push_back(branch);
    return true;
}

std::size_t DisassemblerElf32::countRebuildableEntries(const ElfRelocations &relocations, std::size_t first) const
{
    const std::size_t limit = std::min(m_absoluteLocations.size(), relocations.count() - first);
    std::size_t count = 0;
    while (count < limit && relocations.info(first + count) == m_relativeInfo
           && relocations.offset(first + count) == m_absoluteLocations[count])
        ++count;
    return count;
}

bool DisassemblerElf32::emitProgram(ImageProgram &program)
{
    const List<std::uint64_t> absoluteOffsets = findAbsoluteLocations();
    return findBranches() && walkFile({absoluteOffsets, m_branches}, program);
}

/// Returns their file offsets, in the order of their addresses.
List<std::uint64_t> DisassemblerElf32::findAbsoluteLocations()
{
    m_absoluteLocations.clear();
    for (const ElfSection &section : m_image.sections) {
        if (section.type != SHT_REL)
            continue;
        const ElfRelocations relocations(element(), section);
        for (std::size_t i = 0; i < relocations.count(); ++i) {
            if (relocations.info(i) == m_relativeInfo && m_image.isRelocatable(relocations.offset(i)))
                m_absoluteLocations.push_back(relocations.offset(i));
        }
    }
    std::ranges::sort(m_absoluteLocations);

    List<std::uint64_t> offsets(m_absoluteLocations.size());
    std::ranges::transform(m_absoluteLocations, offsets.begin(),
                           [this](Rva rva) { return *m_image.fileOffsetOf(rva); });
    return offsets;
}

bool DisassemblerElf32::findBranches()
{
    m_branches.clear();
    for (const ElfSection &section : m_image.sections) {
        if (section.type == SHT_PROGBITS)
            FindRel32InSection(element().subspan(section.offset, section.size), section.address);
    }
    // Sections that are not loaded all lie at address 0. A stable sort gives their branches the same order everywhere.
    std::ranges::stable_sort(m_branches, {}, &TypedRVA::rva);

    for (TypedRVA &branch : m_branches) {
        const auto offset = m_image.fileOffsetOf(branch.rva);
        if (!offset)
            return false;
        branch.fileOffset = *offset;
    }
    return true;
}

bool DisassemblerElf32::walkFile(Pending pending, ImageProgram &program) const
{
    std::uint64_t position = 0;
    for (const ElfSection &section : m_image.sections) {
        emitRange(position, section.offset, program);
        position = section.isWalked() ? section.end() : section.offset;
        switch (section.type) {
        case SHT_PROGBITS:
            if (!walkProgramSection(section, pending, program))
                return false;
            break;
        case SHT_REL:
            WalkRelocationSection(ElfRelocations(element(), section), program);
            break;
        case SHT_NOBITS:
        case SHT_INIT_ARRAY:
        case SHT_FINI_ARRAY:
            dropWhile(pending.absoluteOffsets, [&section](std::uint64_t offset) { return section.contains(offset); });
            break;
        }
    }
    emitRange(position, length(), program);
    return pending.absoluteOffsets.empty();
}

bool DisassemblerElf32::walkProgramSection(const ElfSection &section, Pending &pending, ImageProgram &program) const
{
    program.EmitOrigin(section.address);
    for (std::uint64_t position = section.offset; position < section.end();) {
        const std::uint64_t absolute = pending.absoluteOffsets.empty() ? kNoOffset : pending.absoluteOffsets.front();
        if (absolute < position)
            return false;
        dropWhile(pending.branches, [position](const TypedRVA &branch) { return branch.fileOffset < position; });
        const std::uint64_t relative = pending.branches.empty() ? kNoOffset : pending.branches.front().fileOffset;

        // A branch counts only with room for four bytes, even if it needs two.
        std::uint64_t stop = std::min(section.end(), absolute);
        if (relative + kAddressSize <= stop)
            stop = relative;

        if (stop > position) {
            emitRange(position, stop, program);
            position = stop;
        } else if (position == absolute) {
            if (!holds(element(), position, kAddressSize))
                return false;
            program.EmitAbs32(numberAt<Rva>(element(), position));
            position += kAddressSize;
            pending.absoluteOffsets = pending.absoluteOffsets.subspan(1);
        } else {
            const TypedRVA &branch = pending.branches.front();
            EmitReference(branch, section.address + Rva(position - section.offset) + branch.displacement, program);
            position += branch.bytes.size();
            pending.branches = pending.branches.subspan(1);
        }
    }
    return true;
}

void DisassemblerElf32::emitRange(std::uint64_t begin, std::uint64_t end, ImageProgram &program) const
{
    if (begin < end)
        program.EmitBytes(element().subspan(begin, end - begin));
}

} // namespace ensemble
