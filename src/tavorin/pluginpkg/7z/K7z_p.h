#pragma once

#include <tavorin/Export.h>
#include <tavorin/pluginpkg/7z/Destination_p.h>

#include <functional>

// The two operations of K7z, for callers that may have to stop them. `isCancelled` may be null. It is asked on the
// calling thread before each entry and each piece of packed data, and true ends the run as a failure.
namespace tavorin::sevenz {

using IsCancelled = std::function<bool()>;

/// `prefix` is empty for the whole archive, or else a folder's name with its "/".
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::optional<Failure>
extractArchive(const QString &archivePath, const QString &destDir, const QString &prefix, bool verify,
               QStringList *extractedFiles, const IsCancelled &isCancelled);

[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool extractArchive(const QByteArray &archive, QMap<QString, QByteArray> &entries,
                                                          const IsCancelled &isCancelled);

} // namespace tavorin::sevenz
