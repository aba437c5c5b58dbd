#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Folder.h>
#include <tavorin/pluginpkg/patch/PatchProgress_p.h>

#include <filesystem>

enum class BinaryPatchResult {
    Applied = 1,
    NewFileNotWritten = -4,
    PatchNotOpened = -7,
    PatchCorrupt = -8,
    OldFileNotRead = -9,
};

/// Writes `newFile` from `oldFile` and a "BSDIFF40" patch. A failure leaves `newFile` as it was.
///
/// The patch is a header and three bzip2 streams. The first holds triples of numbers: how many old bytes to add to
/// bytes of the second stream, how many bytes to take from the third, and how far to move in the old file.
/// The result is streamed, so the size that a patch claims costs no memory. Every few steps must produce a byte, so the
/// work is in proportion to the new file and to the patch.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT BinaryPatchResult applyBinaryPatch(const std::filesystem::path &patchFile,
                                                                         const std::filesystem::path &oldFile,
                                                                         const std::filesystem::path &newFile,
                                                                         const tavorin::PatchProgress &progress);

/// As above, but writes the entry `newName` of `newFolder`, which is one component and which `progress` is given.
[[nodiscard]] BinaryPatchResult applyBinaryPatch(const std::filesystem::path &patchFile,
                                                 const std::filesystem::path &oldFile,
                                                 const tavorin::platform::Folder &newFolder,
                                                 const std::filesystem::path &newName,
                                                 const tavorin::PatchProgress &progress);
