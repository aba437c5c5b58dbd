#pragma once

#include <QStringList>

#include <functional>

namespace tavorin {

struct PatchResult
{
    /// 0 for success; else a CUpdatePatchStatus::Error, or 102 to 104 for a folder that cannot be used.
    int error = 0;
    QString errorText;
    /// What the new version consists of. A run that lists nothing has failed all the same.
    QStringList files;
};

/// Builds a new version in `newDir` from the unpacked difference package in `patchDir`. `oldDir` is only read.
/// The error of a cancelled run means nothing.
[[nodiscard]] PatchResult doApplyPatch(const QString &oldDir, const QString &patchDir, const QString &newDir,
                                       const std::function<bool()> &isCancelled);

} // namespace tavorin
