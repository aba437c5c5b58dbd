#include "UpdateApplier_p.h"

#include <tavorin/platform/File.h>
#include <tavorin/pluginpkg/patch/BinaryPatch_p.h>
#include <tavorin/pluginpkg/patch/ensemble/EnsemblePatch_p.h>
#include <tavorin/runtime/crypto/KMd5.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace tavorin::update {
namespace {

using Status = CUpdatePatchStatus;

bool hasDigest(const fs::path &path, const UpdateItem::Md5 &expected)
{
    constexpr std::size_t kChunkSize = 1 << 20;

    auto file = platform::File::open(path, platform::File::Mode::Read);
    if (!file)
        return false;
    KMd5 md5;
    std::vector<std::uint8_t> chunk(std::min<std::uint64_t>(file->size().value_or(0), kChunkSize));
    while (const std::size_t count = file->read(chunk).value_or(0))
        md5.update(chunk.data(), count);
    return std::equal(expected.begin(), expected.end(), md5.digest());
}

/// The errors that the operations share, each under its own numbers.
struct CopyErrors
{
    Status::Error folderNotMade;
    Status::Error copyFailed;
    Status::Error digestWrong;
};

/// The folder of an item's file in `folder`, made as makeFolderBelow() makes it.
std::error_code makeFolderOf(const UpdateItem &item, const fs::path &folder)
{
    return makeFolderBelow(folder, toPath(item.filename).lexically_normal().parent_path());
}

/// `target` is the item's file in `newFolder`.
bool copyAndCheck(const UpdateItem &item, const fs::path &source, const fs::path &newFolder, const fs::path &target,
                  CopyErrors errors)
{
    std::error_code error = makeFolderOf(item, newFolder);
    if (error)
        return fail(errors.folderNotMade, item.filename, error.value());

    // What is there may be read-only or a link, and so is not written to. It may also be the source itself.
    if (isFile(target) && !fs::equivalent(source.parent_path(), target.parent_path(), error))
        fs::remove(target, error);
    if (!fs::copy_file(source, target, error))
        return fail(errors.copyFailed, item.filename, error.value());
    return hasDigest(target, item.newMd5) || fail(errors.digestWrong, item.filename);
}

void keepExecuteBits(const fs::path &source, const fs::path &target)
{
    constexpr fs::perms kExecuteBits = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    std::error_code ignored;
    fs::permissions(target, fs::status(source, ignored).permissions() & kExecuteBits, fs::perm_options::add, ignored);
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
        return add(item, target);
    case UpdateItem::otChange:
        return change(item, target);
    case UpdateItem::otCopy:
        return copy(item, target);
    case UpdateItem::otDelete:
    case UpdateItem::otInvalid:
        break;
    }
    return fail(Status::OperationNotSupported, item.description());
}

bool Applier::add(const UpdateItem &item, const fs::path &target) const
{
    const fs::path source = below(m_folders.patch, item.filename);
    if (!isFile(source))
        return fail(Status::AddSourceMissing, item.filename);
    return copyAndCheck(item, source, m_folders.newVersion, target,
                        {Status::AddFolderNotMade, Status::AddCopyFailed, Status::AddDigestWrong});
}

bool Applier::change(const UpdateItem &item, const fs::path &target) const
{
    const fs::path oldFile = below(m_folders.oldVersion, item.filename);
    const fs::path patchFile = below(m_folders.patch, item.fakename);
    if (!isFile(oldFile) || !isFile(patchFile))
        return fail(Status::ChangeSourceMissing, item.filename);
    if (const std::error_code error = makeFolderOf(item, m_folders.newVersion))
        return fail(Status::ChangeFolderNotMade, item.filename, error.value());
    if (!applyPatchFile(oldFile, target, patchFile))
        return fail(Status::ChangePatchFailed, item.filename);

    keepExecuteBits(oldFile, target);
    return hasDigest(target, item.newMd5) || fail(Status::ChangeDigestWrong, item.filename);
}

bool Applier::copy(const UpdateItem &item, const fs::path &target) const
{
    const fs::path source = below(m_folders.oldVersion, item.filename);
    if (!isFile(source))
        return fail(Status::CopySourceMissing, item.filename);
    if (!hasDigest(source, item.oldMd5))
        return fail(Status::CopySourceDigestWrong, item.filename);
    return copyAndCheck(item, source, m_folders.newVersion, target,
                        {Status::CopyFolderNotMade, Status::CopyFailed, Status::CopyDigestWrong});
}

bool Applier::applyPatchFile(const fs::path &oldFile, const fs::path &newFile, const fs::path &patchFile) const
{
    const auto progress = [this, name = toText(newFile)](const fs::path &, unsigned percent) {
        if (m_callback)
            report(m_callback, {UpdateProgress::kUnknown, static_cast<int>(percent), name});
    };
    if (m_format == PatchFormat::Ensemble)
        return ensemble::ApplyEnsemblePatch(patchFile, oldFile, newFile, progress);
    return applyBinaryPatch(patchFile, oldFile, newFile, progress) == BinaryPatchResult::Applied;
}

} // namespace tavorin::update
