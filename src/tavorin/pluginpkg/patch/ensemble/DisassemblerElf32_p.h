#pragma once

#include <tavorin/pluginpkg/patch/ensemble/Disassembler_p.h>
#include <tavorin/pluginpkg/patch/ensemble/ElfImage_p.h>

#include <span>

namespace ensemble {

/// 32-bit ELF images. Relative relocations name the absolute addresses; a scan of all PROGBITS sections guesses the
/// branches. The image base is 0.
class TAVORIN_AUTOTEST_EXPORT DisassemblerElf32 : public Disassembler
{
public:
    bool ParseHeader() override;

protected:
    /// The operand of an x86 branch, or a whole ARM branch.
    struct TypedRVA
    {
        Rva rva = 0;
        std::uint32_t displacement = 0; ///< From `rva` to the target.
        Bytes bytes;
        std::uint16_t armOperation = 0;
        std::uint64_t fileOffset = 0;
    };

    /// `relativeInfo` is the info word of the machine's relative relocation, without a symbol.
    DisassemblerElf32(Bytes element, std::uint16_t machine, std::uint32_t relativeInfo);

    /// Offers each candidate in `code`, which lies at `address`, to addBranch().
    virtual void FindRel32InSection(Bytes code, Rva address) = 0;
    virtual void EmitReference(const TypedRVA &branch, Rva target, ImageProgram &program) const = 0;
    virtual void WalkRelocationSection(const ElfRelocations &relocations, ImageProgram &program) const = 0;

    /// Refuses a branch whose target is not loaded.
    bool addBranch(const TypedRVA &branch);

    /// Sorted.
    const List<Rva> &absoluteLocations() const { return m_absoluteLocations; }

    /// How many entries from `first` on are just what assembling would write for absoluteLocations().
    std::size_t countRebuildableEntries(const ElfRelocations &relocations, std::size_t first) const;

private:
    /// What a walk through the file has not passed yet.
    struct Pending
    {
        std::span<const std::uint64_t> absoluteOffsets;
        std::span<const TypedRVA> branches;
    };

    bool emitProgram(ImageProgram &program) override;
    List<std::uint64_t> findAbsoluteLocations();
    bool findBranches();
    bool walkFile(Pending pending, ImageProgram &program) const;
    bool walkProgramSection(const ElfSection &section, Pending &pending, ImageProgram &program) const;
    void emitRange(std::uint64_t begin, std::uint64_t end, ImageProgram &program) const;

    const std::uint16_t m_machine;
    const std::uint32_t m_relativeInfo;
    ElfImage m_image;
    List<Rva> m_absoluteLocations;
    List<TypedRVA> m_branches;
};

} // namespace ensemble
