#pragma once

#include <tavorin/pluginpkg/patch/ensemble/Blocks_p.h>
#include <tavorin/pluginpkg/patch/ensemble/ImageProgram_p.h>
#include <tavorin/pluginpkg/patch/ensemble/StreamSets_p.h>

#include <optional>

namespace ensemble {

/// Every other value is the operation of an ArmBranch, and takes a relative index.
enum PackedOp : std::uint32_t {
    OpOrigin = 0, ///< Takes an origin.
    OpCopy = 1, ///< Takes a copy count and as many copy bytes.
    OpCopyOne = 2, ///< Takes a copy byte.
    OpRel32 = 3, ///< Takes a relative index.
    OpAbs32 = 4, ///< Takes an absolute index.
    OpPe32RelocTable = 5,
    OpElfRelocTable = 6,
    OpElfArmRelocTable = 7,
    OpPe32PlusRelocTable = 8,
};

/// An ImageProgram as parallel lists: the form in which a patch corrects an element.
struct TAVORIN_AUTOTEST_EXPORT PackedProgram
{
    /// Adds plain bytes. Those that follow one another always share one operation.
    void AppendCopy(Bytes bytes);

    /// Writes the fields that the environment variable A_FIELDS selects; without it, all.
    [[nodiscard]] bool Serialize(WriteStreamSet &streams) const;

    std::uint32_t imageBase = 0; ///< Also of a 64-bit image, whose addresses keep their upper half as plain bytes.
    List<Rva> relativeRvas;
    List<Rva> absoluteRvas;
    List<std::uint32_t> operations;
    List<Rva> origins;
    List<std::uint32_t> copyCounts;
    List<std::uint8_t> copyBytes;
    List<std::uint32_t> relativeIndexes;
    List<std::uint32_t> absoluteIndexes;
};

/// Empty if memory runs out.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<PackedProgram> PackProgram(const ImageProgram &program);

/// Empty if something is missing from `streams` or left over in them.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<PackedProgram> ReadPackedProgram(ReadStreamSet &streams);

} // namespace ensemble
