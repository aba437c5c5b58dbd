#pragma once

#include <tavorin/pluginpkg/patch/ensemble/PatchStatus_p.h>
#include <tavorin/pluginpkg/patch/ensemble/Streams_p.h>

#include <array>

// An inner patch is a tag, the length and checksum of its source, a hint at the length of its target, and a stream set.
// Each of its steps copies bytes of the source, adding a difference to some, inserts extra bytes, and seeks.
namespace ensemble {

inline constexpr std::array<std::uint8_t, 8> kInnerPatchTag{'G', 'B', 'S', 'D', 'I', 'F', '4', '2'};

enum InnerPatchStream : std::size_t {
    CopyCountStream,
    ExtraCountStream,
    SeekStream,
    ZeroRunStream, ///< How many copied bytes are unchanged before each difference byte, and after the last.
    DifferenceStream,
    ExtraStream,
    InnerPatchStreamCount,
};

enum InnerPatchStatus : std::int32_t {
    InnerOk = 0,
    InnerCrcError = 2,
    InnerReadError = 3,
    InnerUnexpectedError = 4,
};

/// The checksum of ensemble patches and inner patches: the complement of the CRC-32.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::uint32_t checksumOf(Bytes bytes);

/// Appends the patched source to `target`. Only the header is judged: a step that cannot be done ends the work with
/// InnerOk, because a complete patch may end with a wild seek. The caller's own checks reject a short target.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT InnerPatchStatus ApplyInnerPatch(ReadStream source, ReadStream patch,
                                                                       WriteStream &target);

/// ApplyInnerPatch() as a step of an ensemble patch.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT PatchStatus RunInnerPatch(ReadStream source, ReadStream patch,
                                                                WriteStream &target);

} // namespace ensemble
