#include "PluginPatch_p.h"

#include <tavorin/platform/Paths.h>
#include <tavorin/platform/PriorityScope.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/pluginpkg/patch/CUpdateBinPatchManager.h>
#include <tavorin/pluginpkg/patch/CUpdatePatchStatus.h>
#include <tavorin/runtime/SystemUtils.h>

#include <QDir>

namespace tavorin {
namespace {

enum FolderError { OldDirUnusable = 102, PatchDirUnusable = 103, NewDirUnusable = 104 };

PatchResult failure(int error, const std::wstring &text = {})
{
    return {error, QString::fromStdWString(text), {}};
}

QStringList toCleanPathList(const std::vector<std::wstring> &paths)
{
    QStringList list;
    for (const std::wstring &path : paths)
        list.append(QDir::cleanPath(platform::withForwardSlashes(QString::fromStdWString(path))));
    return list;
}

} // namespace

PatchResult doApplyPatch(const QString &oldDir, const QString &patchDir, const QString &newDir,
                         const std::function<bool()> &isCancelled)
{
    pluginlog::warning("KPluginPrivate::doApplyPatch: %1 %2 %3", oldDir, patchDir, newDir);
    const platform::PriorityScope priority(platform::PriorityScope::Level::Idle);

    CUpdateBinPatchManager manager;
    manager.setPatchOnly(true);
    manager.setCancelCheck(isCancelled);
    CUpdatePatchStatus::setFileOutput(false);
    if (manager.setOldDir(oldDir.toStdWString()) == UpdateResult::Failed)
        return failure(OldDirUnusable);
    if (manager.setPatchDir(patchDir.toStdWString()) == UpdateResult::Failed)
        return failure(PatchDirUnusable);
    if (!makePath(newDir) || manager.setNewDir(newDir.toStdWString()) == UpdateResult::Failed)
        return failure(NewDirUnusable);

    if (manager.run(nullptr, CUpdateBinPatchManager::kEnsemblePatches) != UpdateResult::Ok) {
        int error = 0;
        std::wstring text;
        CUpdatePatchStatus::lastError(&error, &text);
        return failure(error ? error : CUpdatePatchStatus::ListUnusable, text);
    }

    std::vector<std::wstring> files;
    manager.patchedFiles(files);
    return {0, {}, toCleanPathList(files)};
}

} // namespace tavorin
