/*
 * Turns a patch and an old file into a new file, or does the same on streams. The file functions
 * all go through applyFiles, which maps the inputs, takes one EnsembleApplier through ReadHeader
 * and then Apply, and hands the collected result to an AtomicFile; they differ in how that output
 * is created and in what they report. The stream function drives the applier in the same order but
 * leaves opening and storing to its caller.
 */
#include "EnsemblePatch_p.h"

#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/MappedFile.h>
#include <tavorin/pluginpkg/patch/ensemble/EnsembleApplier_p.h>

namespace ensemble {

namespace {

using tavorin::platform::AtomicFile;
using tavorin::platform::MappedFile;

// This is 2^31 - 1, so the size of an accepted file fits in 32 bits, signed or unsigned.
constexpr std::uintmax_t kMaxFileSize = 0x7FFFFFFF;

std::optional<MappedFile> readInput(const std::filesystem::path &path)
{
    // This also fails for anything but a regular file.
    std::error_code error;
    // The overload with an error code reports a missing file through `error` instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error || size > kMaxFileSize ? std::nullopt : MappedFile::open(path);
}

// The chain stops at its first failure, so commit() is reached only after the whole content has
// been written.
bool writeOutput(std::optional<AtomicFile> output, Bytes content)
{
    return output && output->file().write(content) && output->commit();
}

/// `createOutput` makes the new file's AtomicFile, once the new content is known.
template<typename CreateOutput>
PatchStatus applyFiles(const std::filesystem::path &patchFile, const std::filesystem::path &oldFile,
                       const CreateOutput &createOutput)
{
    // The mapping has to live until the end of this function, because the applier still reads the
    // patch's bytes in Apply().
    const auto patch = readInput(patchFile);
    if (!patch)
        return StatusReadOpenError;

    // Something that is no patch is reported before the old file is touched.
    EnsembleApplier applier;
    if (const PatchStatus status = applier.ReadHeader(ReadStream(patch->bytes())); status != StatusOk)
        return status;

    const auto old = readInput(oldFile);
    if (!old)
        return StatusReadError;

    WriteStream result;
    if (const PatchStatus status = applier.Apply(old->bytes(), result); status != StatusOk)
        return status;
    // Any earlier failure has returned by now, so a rejected patch never gets as far as creating
    // an output.
    return writeOutput(createOutput(), result.bytes()) ? StatusOk : StatusReadOpenError;
}

} // namespace

bool ApplyEnsemblePatch(const std::filesystem::path &patchFile, const std::filesystem::path &oldFile,
                        const std::filesystem::path &newFile, const tavorin::PatchProgress &progress)
{
    if (ApplyEnsemblePatchFiles(patchFile, oldFile, newFile) != StatusOk)
        return false;
    if (progress)
        progress(newFile, tavorin::kPatchFinished);
    return true;
}

bool ApplyEnsemblePatch(const std::filesystem::path &patchFile, const std::filesystem::path &oldFile,
                        const tavorin::platform::Folder &newFolder, const std::filesystem::path &newName,
                        const tavorin::PatchProgress &progress)
{
    // Capturing by reference is enough, since applyFiles calls the function before it returns and
    // does not keep it.
    if (applyFiles(patchFile, oldFile, [&] { return AtomicFile::create(newFolder, newName); }) != StatusOk)
        return false;
    if (progress)
        progress(newName, tavorin::kPatchFinished);
    return true;
}

PatchStatus ApplyEnsemblePatchFiles(const std::filesystem::path &patchFile, const std::filesystem::path &oldFile,
                                    const std::filesystem::path &newFile)
{
    return applyFiles(patchFile, oldFile, [&] { return AtomicFile::create(newFile); });
}

PatchStatus ApplyEnsemblePatchStreams(ReadStream old, ReadStream patch, WriteStream &result)
{
    EnsembleApplier applier;
    const PatchStatus status = applier.ReadHeader(patch);
    // The old file is whatever `old` has left to read, so bytes that the caller has already
    // consumed do not count.
    return status == StatusOk ? applier.Apply(old.remaining(), result) : status;
}

} // namespace ensemble
