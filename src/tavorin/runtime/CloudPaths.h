#pragma once

#include <tavorin/Export.h>

#include <QString>

namespace tavorin {

/// Whether the path is, or lies in, one of the cloud service's local folders, whatever the case of its letters. False
/// when the application has no cloud service. For the GUI thread.
[[nodiscard]] TAVORIN_EXPORT bool checkIsCloudFile(const QString &path);

/// Rewrites a path in the cloud, whose separator is "\", to start from the user's own cloud documents, and adapts the
/// item's id to it. A path that starts with none of the cloud's folder names stays as it is.
TAVORIN_EXPORT void transCloudInfo(QString &path, QString &itemId);

} // namespace tavorin
