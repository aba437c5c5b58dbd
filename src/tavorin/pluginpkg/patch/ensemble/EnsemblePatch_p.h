#pragma once

#include <tavorin/platform/Folder.h>
#include <tavorin/pluginpkg/patch/PatchProgress_p.h>
#include <tavorin/pluginpkg/patch/ensemble/PatchStatus_p.h>
#include <tavorin/pluginpkg/patch/ensemble/Streams_p.h>

#include <filesystem>

/// Patches that understand executables.
///
/// A small change to a program moves its code, and with it thousands of addresses. An ensemble patch therefore names
/// the executables within the old file, its "elements", and corrects each in a form in which addresses are indexes
/// into tables:
///
///     old element -> ImageProgram -> PackedProgram -> inner patch -> PackedProgram -> new element
///
/// The new elements are appended to the old file, and a last inner patch turns that into the new file.
///
/// The inner patches are differences against the exact bytes that these steps give. Every rule of disassembling and
/// packing, the odd ones too, is therefore part of the patch format.
namespace ensemble {

inline constexpr std::uint32_t kPatchMagic = 0x756F43;
inline constexpr std::uint32_t kPatchVersion = 20110216;

/// The streams of the set that follows the header of a patch.
enum PatchStream : std::size_t {
    DescriptionStream,
    ParameterCorrectionStream,
    ElementCorrectionStream,
    EnsembleCorrectionStream,
    PatchStreamCount,
};

/// Writes `newFile` from `oldFile` and `patchFile`. Only a success calls `progress`: once, with `newFile` and 100.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool ApplyEnsemblePatch(const std::filesystem::path &patchFile,
                                                              const std::filesystem::path &oldFile,
                                                              const std::filesystem::path &newFile,
                                                              const tavorin::PatchProgress &progress);

/// As above, but writes the entry `newName` of `newFolder`, which is one component and which `progress` is given.
[[nodiscard]] bool ApplyEnsemblePatch(const std::filesystem::path &patchFile, const std::filesystem::path &oldFile,
                                      const tavorin::platform::Folder &newFolder, const std::filesystem::path &newName,
                                      const tavorin::PatchProgress &progress);

/// A failure leaves `newFile` as it was.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT PatchStatus ApplyEnsemblePatchFiles(const std::filesystem::path &patchFile,
                                                                          const std::filesystem::path &oldFile,
                                                                          const std::filesystem::path &newFile);

/// `result` must be empty; after a failure its content means nothing.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT PatchStatus ApplyEnsemblePatchStreams(ReadStream old, ReadStream patch,
                                                                            WriteStream &result);

} // namespace ensemble
