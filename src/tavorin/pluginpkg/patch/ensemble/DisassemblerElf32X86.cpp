#include "DisassemblerElf32X86_p.h"

#include <tavorin/pluginpkg/patch/ensemble/X86Branch_p.h>

#include <elf.h>

namespace ensemble {

DisassemblerElf32X86::DisassemblerElf32X86(Bytes element)
    : DisassemblerElf32(element, EM_386, R_386_RELATIVE)
{
}

void DisassemblerElf32X86::FindRel32InSection(Bytes code, Rva address)
{
    for (std::size_t position = 0; position < code.size();) {
        if (const auto opcodeSize = x86BranchOperandOffset(code.subspan(position))) {
            const std::size_t operand = position + *opcodeSize;
            const std::uint32_t displacement = numberAt<std::uint32_t>(code, operand) + kAddressSize;
            if (addBranch({address + Rva(operand), displacement, code.subspan(operand, kAddressSize)})) {
                position = operand + kAddressSize;
                continue;
            }
        }
        ++position;
    }
}

void DisassemblerElf32X86::EmitReference(const TypedRVA &, Rva target, ImageProgram &program) const
{
    program.EmitRel32(target);
}

void DisassemblerElf32X86::WalkRelocationSection(const ElfRelocations &relocations, ImageProgram &program) const
{
    const std::size_t tableSize = absoluteLocations().size();
    const bool startsWithTable = countRebuildableEntries(relocations, 0) == tableSize;
    if (startsWithTable)
        program.EmitElfRelocTable();
    program.EmitBytes(relocations.from(startsWithTable ? tableSize : 0));
}

} // namespace ensemble
