#pragma once

#include <tavorin/pluginpkg/patch/ensemble/DisassemblerElf32_p.h>

namespace ensemble {

class TAVORIN_AUTOTEST_EXPORT DisassemblerElf32X86 final : public DisassemblerElf32
{
public:
    explicit DisassemblerElf32X86(Bytes element);

    ExecutableKind Kind() const override { return ExecutableKind::Elf32X86; }

private:
    void FindRel32InSection(Bytes code, Rva address) override;
    void EmitReference(const TypedRVA &branch, Rva target, ImageProgram &program) const override;
    void WalkRelocationSection(const ElfRelocations &relocations, ImageProgram &program) const override;
};

} // namespace ensemble
