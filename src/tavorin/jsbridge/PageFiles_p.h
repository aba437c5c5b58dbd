#pragma once

#include <tavorin/Export.h>

#include <QString>

/// The files that pages name and get.
namespace tavorin::jsbridge {

/// The file that a page means by `path`, in which "\" counts as "/". An absolute path stays. A leading "%NAME%" stands
/// for that environment variable, whatever its case; TEMP, APPDATA and USERPROFILE name the user's folders. What is
/// still relative then lies in `baseFolder` and cannot leave it.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString resolveJsPath(const QString &path, const QString &baseFolder);

/// Empty when the file is no image.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QByteArray imageFileToPngBase64(const QString &path);

} // namespace tavorin::jsbridge
