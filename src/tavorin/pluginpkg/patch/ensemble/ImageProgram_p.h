#pragma once

#include <tavorin/pluginpkg/patch/ensemble/Blocks_p.h>
#include <tavorin/pluginpkg/patch/ensemble/Bytes_p.h>

#include <cstdint>
#include <map>

namespace ensemble {

/// An address relative to the image base. Arithmetic on it wraps.
using Rva = std::uint32_t;

/// The size of an absolute address, and of the operand of an x86 branch.
inline constexpr std::uint32_t kAddressSize = 4;

/// Patches hold these numbers.
enum class ExecutableKind : std::uint32_t { Unknown = 0, Win32X86 = 1, Elf32X86 = 2, Elf32Arm = 3, Win32X64 = 4 };

/// Shared by all references to one address.
struct AddressLabel
{
    std::uint32_t index = 0; ///< Meaningless before ImageProgram::AssignLabelIndexes().
    std::uint32_t referenceCount = 0;
};

using LabelMap = std::map<Rva, AddressLabel>;

struct ImageInstruction
{
    enum class Kind : std::uint8_t {
        Origin,
        PlainBytes,
        Rel32,
        Abs32,
        Rel32Arm,
        PeRelocTable,
        ElfRelocTable,
        ElfArmRelocTable,
    };

    Kind kind;
    std::uint16_t armOperation = 0;
    Rva origin = 0;
    const AddressLabel *label = nullptr;
    Bytes bytes; ///< Of PlainBytes and Rel32Arm; they lie in the element.
};

/// An executable as the instructions that write it again, with labels in the place of addresses. It refers to the
/// element's bytes, which must outlive it.
class TAVORIN_AUTOTEST_EXPORT ImageProgram
{
public:
    explicit ImageProgram(ExecutableKind kind)
        : m_kind(kind)
    {
    }
    ImageProgram(const ImageProgram &) = delete;
    ImageProgram &operator=(const ImageProgram &) = delete;

    void setImageBase(std::uint64_t imageBase) { m_imageBase = imageBase; }

    /// The bytes that follow lie at `rva`.
    void EmitOrigin(Rva rva);
    /// An empty run emits nothing, and a run that continues the last one lengthens it.
    void EmitBytes(Bytes bytes);
    void EmitRel32(Rva target);
    void EmitAbs32(Rva target);
    void EmitRel32Arm(std::uint16_t operation, Rva target, Bytes instruction);

    // These mark the place of a relocation table, which assembling builds anew from the absolute addresses.
    void EmitPeRelocTable();
    void EmitElfRelocTable();
    void EmitElfArmRelocTable();

    /// Numbers the absolute labels, and apart from them the relative ones, in the order of their addresses.
    void AssignLabelIndexes();

    /// In an ARM program, turns branches to rarely used labels back into bytes: most are data that only looks like a
    /// branch. The remaining labels keep their indexes.
    [[nodiscard]] bool TrimArmLabels();

    [[nodiscard]] ExecutableKind kind() const { return m_kind; }
    [[nodiscard]] std::uint64_t imageBase() const { return m_imageBase; }
    [[nodiscard]] const List<ImageInstruction> &instructions() const { return m_instructions; }
    [[nodiscard]] const LabelMap &relativeLabels() const { return m_relativeLabels; }
    [[nodiscard]] const LabelMap &absoluteLabels() const { return m_absoluteLabels; }

private:
    ExecutableKind m_kind;
    std::uint64_t m_imageBase = 0;
    List<ImageInstruction> m_instructions;
    LabelMap m_relativeLabels;
    LabelMap m_absoluteLabels;
};

} // namespace ensemble
