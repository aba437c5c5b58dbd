#pragma once

#include <tavorin/pluginpkg/patch/ensemble/DisassemblerElf32_p.h>

namespace ensemble {

class TAVORIN_AUTOTEST_EXPORT DisassemblerElf32ARM final : public DisassemblerElf32
{
public:
    explicit DisassemblerElf32ARM(Bytes element);

    ExecutableKind Kind() const override { return ExecutableKind::Elf32Arm; }

private:
    void FindRel32InSection(Bytes code, Rva address) override;
    void EmitReference(const TypedRVA &branch, Rva target, ImageProgram &program) const override;
    void WalkRelocationSection(const ElfRelocations &relocations, ImageProgram &program) const override;
};

} // namespace ensemble
