#include "UpdateApplier_p.h"

#include <tavorin/platform/AtomicFile.h>
#include <tavorin/platform/File.h>
#include <tavorin/pluginpkg/patch/BinaryPatch_p.h>
#include <tavorin/pluginpkg/patch/ensemble/EnsemblePatch_p.h>
#include <tavorin/runtime/crypto/KMd5.h>

#include <algorithm>
#include <cerrno>

namespace fs = std::filesystem;

namespace tavorin::update {
namespace {

using Status = CUpdatePatchStatus;

constexpr std::size_t kChunkSize = 1 << 20;

bool hasDigest(std::optional<platform::File> file, const UpdateItem::Md5 &expected)
{
    if (!file)
        return false;
    KMd5 md5;
    std::vector<std::uint8_t> chunk(std::min<std::uint64_t>(file->size().value_or(0), kChunkSize));
    while (const std::size_t count = file->read(chunk).value_or(0))
        md5.update(chunk.data(), count);
    return std::equal(expected.begin(), expected.end(), md5.digest());
}

std::error_code systemError()
{
    return {errno, std::generic_category()};
}

/// The errors that the operations share, each under its own numbers.
struct CopyErrors
{
    Status::Error folderNotMade;
    Status::Error copyFailed;
    Status::Error digestWrong;
};

/// The folder of an item's file in `folder`, made and opened as makeFolderBelow() does. The file is written from it,
/// so a link put on the way after it was made leads nothing elsewhere.
std::optional<platform::Folder> makeFolderOf(const UpdateItem &item, const fs::path &folder, std::error_code &error)
{
    return makeFolderBelow(folder, toPath(item.filename).lexically_normal().parent_path(), error);
}

/// The name of an item's file in its folder.
fs::path nameOf(const UpdateItem &item)
{
    return toPath(item.filename).lexically_normal().filename();
}

/// Puts a copy of `source`, with its permissions, in place of the entry `name` of `folder`. What is there may be
/// read-only or a link, and so is not written to. It may also be the source itself, which is read whole before.
std::error_code copyInto(const fs::path &source, const platform::Folder &folder, const fs::path &name)
{
    std::error_code error;
    const fs::perms permissions = fs::status(source, error).permissions();
    if (error)
        return error;
    std::optional<platform::File> input = platform::File::open(source, platform::File::Mode::Read);
    std::optional<platform::AtomicFile> output = input ? platform::AtomicFile::create(folder, name) : std::nullopt;
    if (!output)
        return systemError();

    std::vector<std::uint8_t> chunk(kChunkSize);
    for (;;) {
        const std::optional<std::size_t> count = input->read(chunk);
        if (!count)
            return systemError();
        if (*count == 0)
            break;
        if (!output->file().write(Bytes(chunk).first(*count)))
            return systemError();
    }
    if (!output->file().setPermissions(permissions) || !output->commitWithoutSync())
        return systemError();
    return {};
}

bool copyAndCheck(const UpdateItem &item, const fs::path &source, const fs::path &newFolder, CopyErrors errors)
{
    std::error_code error;
    const std::optional<platform::Folder> folder = makeFolderOf(item, newFolder, error);
    if (!folder)
        return fail(errors.folderNotMade, item.filename, error.value());
    const fs::path name = nameOf(item);
    if (const std::error_code copyError = copyInto(source, *folder, name))
        return fail(errors.copyFailed, item.filename, copyError.value());
    return hasDigest(folder->openFile(name, platform::File::Mode::Read), item.newMd5)
        || fail(errors.digestWrong, item.filename);
}

void keepExecuteBits(const fs::path &source, const platform::Folder &folder, const fs::path &name)
{
    constexpr fs::perms kExecuteBits = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    std::error_code ignored;
    const fs::perms added = fs::status(source, ignored).permissions() & kExecuteBits;
    std::optional<platform::File> file = folder.openFile(name, platform::File::Mode::Read);
    const std::optional<fs::file_status> status = folder.entryStatus(name);
    if (file && status)
        static_cast<void>(file->setPermissions(status->permissions() | added));
}

} // namespace

Applier::Applier(Folders folders, PatchFormat format, UpdateProgressCallback callback)
    : m_folders(std::move(folders))
    , m_format(format)
    , m_callback(callback)
{
}

bool Applier::apply(const std::vector<UpdateItem> &items, const std::function<bool()> &isCancelled) const
{
    if (!prepareFolders())
        return false;

    bool producedAFile = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].type != UpdateItem::Type::File)
            continue;
        if (isCancelled && isCancelled())
            return false;
        const fs::path target = below(m_folders.newVersion, items[i].filename);
        const int total = percentAfter(i, items.size());

        report(m_callback, {total, UpdateProgress::kStarted, toText(target)});
        Status::recordProgress(toText(target), false);
        if (!produce(items[i], target))
            return false;
        report(m_callback, {total, UpdateProgress::kFinished, toText(target)});
        producedAFile = true;
    }
    return producedAFile;
}

bool Applier::prepareFolders() const
{
    // A commit deletes the new folder in the end, so it must not be the old one, or hold it, under any spelling.
    if (m_folders.newVersion == m_folders.oldVersion || liesWithin(m_folders.oldVersion, m_folders.newVersion))
        return fail(Status::NewFolderIsOldFolder, toText(m_folders.oldVersion));
    if (!isFolder(m_folders.oldVersion))
        return fail(Status::OldFolderMissing, toText(m_folders.oldVersion));
    if (makeFolder(m_folders.newVersion))
        return fail(Status::NewFolderNotMade, toText(m_folders.newVersion));
    return true;
}

bool Applier::produce(const UpdateItem &item, const fs::path &target) const
{
    switch (item.op) {
    case UpdateItem::otAdd:
    case UpdateItem::otForceAdd:
        return add(item);
    case UpdateItem::otChange:
        return change(item, target);
    case UpdateItem::otCopy:
        return copy(item);
    case UpdateItem::otDelete:
    case UpdateItem::otInvalid:
        break;
    }
    return fail(Status::OperationNotSupported, item.description());
}

bool Applier::add(const UpdateItem &item) const
{
    const fs::path source = below(m_folders.patch, item.filename);
    if (!isFile(source))
        return fail(Status::AddSourceMissing, item.filename);
    return copyAndCheck(item, source, m_folders.newVersion,
                        {Status::AddFolderNotMade, Status::AddCopyFailed, Status::AddDigestWrong});
}

bool Applier::change(const UpdateItem &item, const fs::path &target) const
{
    const fs::path oldFile = below(m_folders.oldVersion, item.filename);
    const fs::path patchFile = below(m_folders.patch, item.fakename);
    if (!isFile(oldFile) || !isFile(patchFile))
        return fail(Status::ChangeSourceMissing, item.filename);
    std::error_code error;
    const std::optional<platform::Folder> folder = makeFolderOf(item, m_folders.newVersion, error);
    if (!folder)
        return fail(Status::ChangeFolderNotMade, item.filename, error.value());
    const fs::path name = nameOf(item);
    if (!applyPatchFile(oldFile, *folder, name, patchFile, target))
        return fail(Status::ChangePatchFailed, item.filename);

    keepExecuteBits(oldFile, *folder, name);
    return hasDigest(folder->openFile(name, platform::File::Mode::Read), item.newMd5)
        || fail(Status::ChangeDigestWrong, item.filename);
}

bool Applier::copy(const UpdateItem &item) const
{
    const fs::path source = below(m_folders.oldVersion, item.filename);
    if (!isFile(source))
        return fail(Status::CopySourceMissing, item.filename);
    if (!hasDigest(platform::File::open(source, platform::File::Mode::Read), item.oldMd5))
        return fail(Status::CopySourceDigestWrong, item.filename);
    return copyAndCheck(item, source, m_folders.newVersion,
                        {Status::CopyFolderNotMade, Status::CopyFailed, Status::CopyDigestWrong});
}

bool Applier::applyPatchFile(const fs::path &oldFile, const platform::Folder &newFolder, const fs::path &newName,
                             const fs::path &patchFile, const fs::path &target) const
{
    const auto progress = [this, name = toText(target)](const fs::path &, unsigned percent) {
        if (m_callback)
            report(m_callback, {UpdateProgress::kUnknown, static_cast<int>(percent), name});
    };
    if (m_format == PatchFormat::Ensemble)
        return ensemble::ApplyEnsemblePatch(patchFile, oldFile, newFolder, newName, progress);
    return applyBinaryPatch(patchFile, oldFile, newFolder, newName, progress) == BinaryPatchResult::Applied;
}

} // namespace tavorin::update
