/*
 * Drives an update from three folders: the old version, the patches and the new version. The
 * setters come first, and run() then reads the list, applies the patches and, unless told to patch
 * only, has the installer commit the result. The items that run() reads stay behind for
 * patchedFiles().
 */
#include "CUpdateBinPatchManager.h"

#include <tavorin/pluginpkg/patch/CUpdateInstaller_p.h>
#include <tavorin/pluginpkg/patch/UpdateApplier_p.h>
#include <tavorin/pluginpkg/patch/UpdateList_p.h>

using namespace tavorin::update;

namespace {

// On failure the member keeps the folder it had.
UpdateResult storeIfFolder(const std::wstring &folder, std::wstring &member)
{
    if (!isFolder(toPath(folder)))
        return UpdateResult::Failed;
    member = folder;
    return UpdateResult::Ok;
}

} // namespace

UpdateResult CUpdateBinPatchManager::setOldDir(const std::wstring &folder)
{
    return storeIfFolder(folder, m_oldDir);
}

UpdateResult CUpdateBinPatchManager::setPatchDir(const std::wstring &folder)
{
    // The result is not needed, as the test that follows fails if there is still no folder.
    makeFolder(toPath(folder));
    return storeIfFolder(folder, m_patchDir);
}

UpdateResult CUpdateBinPatchManager::setNewDir(const std::wstring &folder)
{
    return storeIfFolder(folder, m_newDir);
}

void CUpdateBinPatchManager::setPatchOnly(bool patchOnly)
{
    m_patchOnly = patchOnly;
}

void CUpdateBinPatchManager::setCancelCheck(std::function<bool()> isCancelled)
{
    m_isCancelled = std::move(isCancelled);
}

UpdateResult CUpdateBinPatchManager::run(UpdateProgressCallback callback, int patchType)
{
    const Folders folders = {toPath(m_oldDir), toPath(m_patchDir), toPath(m_newDir)};

    m_items.clear();
    // Without a patch folder the path would be just "Update.cfg", looked up in the current
    // directory.
    if (folders.patch.empty() || !readList(folders.patch / "Update.cfg", m_items)) {
        CUpdatePatchStatus::recordError(CUpdatePatchStatus::ListUnusable);
        return UpdateResult::Failed;
    }

    const auto format = patchType == kEnsemblePatches ? Applier::PatchFormat::Ensemble : Applier::PatchFormat::Binary;
    // Only this stage is given the cancel check; the commit below runs without it.
    if (!Applier(folders, format, callback).apply(m_items, m_isCancelled))
        return UpdateResult::Failed;

    UpdateResult result = UpdateResult::Ok;
    if (!m_patchOnly) {
        result = CUpdateInstaller(folders).commit(m_items, callback);
        // A failed commit returns before the new folder is removed and before the run is marked as
        // over. A rollback goes on through both.
        if (result == UpdateResult::Failed)
            return result;
        std::error_code ignored;
        // Links are resolved first, so the real folder is removed. Trouble here does not change
        // the result.
        removeFolder(std::filesystem::canonical(folders.newVersion, ignored));
    }
    // Also after a rollback: the run is over, and the status file's error tells how it ended.
    CUpdatePatchStatus::recordProgress({}, true);
    return result;
}

// Lists what the last run() read, whatever its outcome, without folders and deleted files. It is
// empty before the first run.
void CUpdateBinPatchManager::patchedFiles(std::vector<std::wstring> &files) const
{
    files.clear();
    for (const UpdateItem &item : m_items) {
        if (item.type == UpdateItem::Type::File && item.op != UpdateItem::otDelete)
            files.push_back(item.filename);
    }
}
