#include "DisassemblerWin32_p.h"

#include <tavorin/pluginpkg/patch/ensemble/PeRelocations_p.h>
#include <tavorin/pluginpkg/patch/ensemble/X86Branch_p.h>

#include <algorithm>
#include <limits>

namespace ensemble {

namespace {

/// An address while a section is walked. It does not wrap, so that the walk always moves on.
using WideRva = std::uint64_t;

constexpr WideRva kNoLocation = std::numeric_limits<WideRva>::max();

/// The first of the sorted `locations` that is not below `rva`.
WideRva firstFrom(const List<Rva> &locations, WideRva rva)
{
    const auto found = std::lower_bound(locations.begin(), locations.end(), rva);
    return found == locations.end() ? kNoLocation : *found;
}

} // namespace

bool DisassemblerWin32::ParseHeader()
{
    if (const auto fault = m_image.parse(element()); !fault.empty())
        return Fail(fault);

    std::uint64_t end = 0;
    for (const PeSection &section : m_image.sections)
        end = std::max(end, section.rawEnd());
    ClampLength(end);

    if (m_image.isPe32Plus != (Kind() == ExecutableKind::Win32X64)) {
        return Fail(m_image.isPe32Plus ? "64 bit executables are not supported by this disassembler"
                                       : "32 bit executables are not supported by this disassembler");
    }
    if (std::ranges::none_of(m_image.sections, &PeSection::isText))
        return Fail("Resource-only executables are not yet supported");
    return Succeed();
}

bool DisassemblerWin32::emitProgram(ImageProgram &program)
{
    program.setImageBase(m_image.imageBase);
    if (!findAbsoluteLocations())
        return false;

    const std::vector<PeSection> sections = m_image.sectionsInFileOrder();
    m_relativeLocations.clear();
    for (const PeSection &section : sections) {
        if (section.isText)
            findRelativeLocations(section);
    }
    std::ranges::sort(m_relativeLocations);

    std::size_t offset = 0;
    for (const PeSection &section : sections) {
        program.EmitBytes(element().subspan(offset, section.rawOffset - offset));
        if (!walkSection(section, program))
            return Fail("address past end of file");
        offset = section.rawEnd();
    }
    return true;
}

bool DisassemblerWin32::findAbsoluteLocations()
{
    m_absoluteLocations.clear();
    const PeDirectory &table = m_image.relocations;
    if (table.size == 0)
        return true;
    const auto offset = m_image.fileOffsetOf(table.address);
    if (!offset || !holds(element(), *offset, table.size))
        return Fail(".relocs outside image");

    const auto type = m_image.isPe32Plus ? PeRelocationType::Dir64 : PeRelocationType::HighLow;
    const auto fault = readPeRelocations(element().subspan(*offset), table.size, type, m_absoluteLocations);
    if (!fault.empty())
        return Fail(fault);
    std::ranges::sort(m_absoluteLocations);
    return true;
}

void DisassemblerWin32::findRelativeLocations(const PeSection &section)
{
    // Addresses have 32 bits here and wrap as such, and the cursor never moves back: patches are made by these rules.
    // So an operand within three bytes of address 0 puts every absolute address of the section behind the cursor.
    const Bytes code = element().subspan(section.rawOffset, section.rawSize);
    const Rva start = m_image.rvaOf(section.rawOffset);
    const Rva end = start + section.virtualSize;
    auto absolute = m_absoluteLocations.begin();

    for (std::size_t position = 0; position < code.size();) {
        if (Rva(start + position) == m_image.relocations.address && m_image.relocations.size != 0) {
            position += m_image.relocations.size;
            continue;
        }
        const auto opcodeSize = x86BranchOperandOffset(code.subspan(position));
        if (!opcodeSize) {
            ++position;
            continue;
        }

        const std::size_t operand = position + *opcodeSize;
        const Rva operandRva = start + Rva(operand);
        while (absolute != m_absoluteLocations.end() && *absolute < Rva(operandRva - (kAddressSize - 1)))
            ++absolute;
        const Rva target = operandRva + kAddressSize + numberAt<std::uint32_t>(code, operand);
        if (absolute != m_absoluteLocations.end() && *absolute < Rva(operandRva + kAddressSize)) {
            position = Rva(*absolute + kAddressSize - start);
        } else if (target < m_image.imageSize && target >= start && target < end) {
            m_relativeLocations.push_back(operandRva);
            position = operand + kAddressSize;
        } else {
            ++position;
        }
    }
}

bool DisassemblerWin32::walkSection(const PeSection &section, ImageProgram &program) const
{
    // An address in the last three bytes of the section reaches into whatever follows.
    const Bytes bytes = element().subspan(section.rawOffset);
    const WideRva start = m_image.rvaOf(section.rawOffset);
    const WideRva end = start + section.rawSize;
    const PeDirectory &table = m_image.relocations;

    program.EmitOrigin(Rva(start));
    for (WideRva rva = start; rva < end;) {
        if (rva == table.address) {
            program.EmitPeRelocTable();
            rva += table.size;
            if (table.size != 0)
                continue;
        }

        const std::size_t position = rva - start;
        const WideRva absolute = firstFrom(m_absoluteLocations, rva);
        const WideRva relative = firstFrom(m_relativeLocations, rva);
        const WideRva stop = std::min({end, absolute, relative, table.address > rva ? table.address : kNoLocation});
        if (stop > rva) {
            program.EmitBytes(bytes.subspan(position, stop - rva));
            rva = stop;
            continue;
        }

        if (!holds(bytes, position, kAddressSize))
            return false;
        const auto value = numberAt<std::uint32_t>(bytes, position);
        if (rva == absolute)
            program.EmitAbs32(value - Rva(m_image.imageBase));
        else
            program.EmitRel32(Rva(rva + kAddressSize + value));
        rva += kAddressSize;
    }
    return true;
}

} // namespace ensemble
