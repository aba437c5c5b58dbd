#include "CUpdateInstaller_p.h"

#include <tavorin/platform/PendingReplacements_p.h>
#include <tavorin/pluginpkg/patch/TreeCopy_p.h>

namespace fs = std::filesystem;
namespace pending = tavorin::platform::pending;
using namespace tavorin::update;

namespace {

using Status = CUpdatePatchStatus;

bool isBusy(std::error_code error)
{
    return error == std::errc::permission_denied || error == std::errc::device_or_resource_busy
        || error == std::errc::text_file_busy;
}

Status::Error errorOfInstalling(UpdateItem::Op op)
{
    if (op == UpdateItem::otChange)
        return Status::CommitChangeFailed;
    return op == UpdateItem::otForceAdd ? Status::CommitForceAddFailed : Status::CommitAddFailed;
}

} // namespace

CUpdateInstaller::CUpdateInstaller(const Folders &folders)
    : m_target(folders.oldVersion)
    , m_source(folders.newVersion)
    , m_backup(folders.patch / "RollBackDir")
{
}

UpdateResult CUpdateInstaller::commit(const std::vector<UpdateItem> &items, UpdateProgressCallback callback)
{
    const auto run = [&](const wchar_t *name, bool (CUpdateInstaller::*step)()) {
        report(callback, {UpdateProgress::kUnknown, UpdateProgress::kStarted, name});
        const bool succeeded = (this->*step)();
        report(callback, {UpdateProgress::kUnknown, UpdateProgress::kFinished, name});
        return succeeded;
    };

    // What an earlier commit deferred must not land on top of this one later.
    pending::replay();

    if (!run(L"Back up...", &CUpdateInstaller::backUp))
        return UpdateResult::Failed;
    if (!installAll(items, callback) || (!m_deferred.empty() && !pending::schedule(m_deferred)))
        return run(L"Roll back...", &CUpdateInstaller::rollBack) ? UpdateResult::RolledBack : UpdateResult::Failed;

    run(L"Remove Backup files...", &CUpdateInstaller::removeBackup);
    return m_deferred.empty() ? UpdateResult::Ok : UpdateResult::RestartNeeded;
}

bool CUpdateInstaller::backUp()
{
    // A backup that an earlier commit left would bring files of a still older version back.
    return removeBackup() && copyTree(m_target, m_backup);
}

bool CUpdateInstaller::removeBackup()
{
    return !removeFolder(m_backup);
}

bool CUpdateInstaller::rollBack()
{
    std::error_code ignored;
    for (const fs::path &target : m_deferred)
        fs::remove(pending::stagedPath(target), ignored);
    return copyTree(m_backup, m_target);
}

bool CUpdateInstaller::installAll(const std::vector<UpdateItem> &items, UpdateProgressCallback callback)
{
    report(callback, {UpdateProgress::kStarted, UpdateProgress::kUnknown, {}});

    bool installedAnItem = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UpdateItem &item = items[i];
        const int total = percentAfter(i, items.size());

        report(callback, {total, UpdateProgress::kStarted, item.filename});
        if (item.op != UpdateItem::otCopy) {
            if (!(item.type == UpdateItem::Type::Dir ? installFolder(item) : installFile(item)))
                return false;
            installedAnItem = true;
        }
        report(callback, {total, UpdateProgress::kFinished, item.filename});
    }
    return installedAnItem;
}

std::optional<fs::path> CUpdateInstaller::targetOf(const std::wstring &name) const
{
    fs::path target = below(m_target, name);
    // With a trailing "/", a link would stand for the folder that it points to.
    if (!target.has_filename())
        target = target.parent_path();
    return liesWithin(target.parent_path(), m_target) ? std::optional(target) : std::nullopt;
}

bool CUpdateInstaller::installFolder(const UpdateItem &item)
{
    const std::optional<fs::path> folder = targetOf(item.filename);
    if (item.op == UpdateItem::otAdd)
        return (folder && !makeFolder(*folder)) || fail(Status::CommitAddFolderFailed, item.filename);

    const bool isGone = folder && (!isFolder(*folder) || !removeFolder(*folder));
    return isGone || fail(Status::CommitDeleteFolderFailed, item.filename);
}

// No file is ever deleted here: a list that asks for it has already failed to apply.
bool CUpdateInstaller::installFile(const UpdateItem &item)
{
    // A change goes in under the name of its patch: the lists that in-place updates are made with count on it.
    const std::optional<fs::path> target = targetOf(item.fakename);
    return (target && replaceOrDefer(below(m_source, item.filename), *target))
        || fail(errorOfInstalling(item.op), item.filename);
}

bool CUpdateInstaller::replaceOrDefer(const fs::path &source, const fs::path &target)
{
    if (!isFile(source))
        return false;
    makeFolder(target.parent_path());

    if (!pending::isInUse(target)) {
        if (const std::error_code error = replaceWithCopy(source, target); !isBusy(error))
            return !error;
    }

    const fs::path staged = pending::stagedPath(target);
    if (std::error_code ignored; fs::exists(staged, ignored) || replaceWithCopy(source, staged))
        return false;
    m_deferred.push_back(target);
    return true;
}
