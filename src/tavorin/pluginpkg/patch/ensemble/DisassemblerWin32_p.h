#pragma once

#include <tavorin/pluginpkg/patch/ensemble/Disassembler_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PeImage_p.h>

namespace ensemble {

/// PE images. The relocation table names the absolute addresses; a scan of ".text" guesses the relative ones.
class TAVORIN_AUTOTEST_EXPORT DisassemblerWin32 : public Disassembler
{
public:
    bool ParseHeader() override;

protected:
    using Disassembler::Disassembler;

private:
    bool emitProgram(ImageProgram &program) override;
    bool findAbsoluteLocations();
    void findRelativeLocations(const PeSection &section);
    bool walkSection(const PeSection &section, ImageProgram &program) const;

    PeImage m_image;
    List<Rva> m_absoluteLocations;
    List<Rva> m_relativeLocations;
};

class DisassemblerWin32X86 final : public DisassemblerWin32
{
public:
    explicit DisassemblerWin32X86(Bytes element)
        : DisassemblerWin32(element)
    {
    }

    ExecutableKind Kind() const override { return ExecutableKind::Win32X86; }
};

/// Only the lower half of a 64-bit address becomes a label; the upper half stays plain bytes.
class DisassemblerWin32X64 final : public DisassemblerWin32
{
public:
    explicit DisassemblerWin32X64(Bytes element)
        : DisassemblerWin32(element)
    {
    }

    ExecutableKind Kind() const override { return ExecutableKind::Win32X64; }
};

} // namespace ensemble
