#pragma once

#include <tavorin/platform/File.h>

#include <QByteArray>
#include <QString>

namespace tavorin::platform {

/// The whole content of a file; empty when it cannot be read.
[[nodiscard]] TAVORIN_EXPORT std::optional<QByteArray> readFile(const QString &path);

/// Gives a file new content in one step (see AtomicFile), and makes its folder when that is missing.
[[nodiscard]] TAVORIN_EXPORT bool replaceFile(const QString &path, const QByteArray &content,
                                              std::filesystem::perms permissions = kOrdinaryFile);

/// Removes a file, or a folder with all that it holds. Links are removed and never followed.
/// True when nothing of that name is left.
TAVORIN_EXPORT bool removeTree(const QString &path);

/// Keeps a file or folder out of the listings of file managers without renaming it, through the ".hidden" file of
/// the folder that holds it.
TAVORIN_EXPORT bool hideFromFileManagers(const QString &path);

} // namespace tavorin::platform
