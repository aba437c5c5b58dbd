#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>

/// Whether the pool holds a readable record of another version of the plug-in.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool hasOtherLocalVersion(const QString &name, const QString &version);

/// Finds the installed versions that a difference package might start from.
namespace KPluginStorageFinder {

/// The versions in the pool that have an attribute file, in no order. None of the files is read.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QStringList availableVersions(const QString &name,
                                                                    const QString &excludedVersion);

} // namespace KPluginStorageFinder

/// Decides whether an installed version is fit to be patched.
namespace KPluginStorageChecker {

/// The numbers go into the statistics of difference updates.
enum class Result { Passed, DirNotExists, GetAttrFailed, NameMismatch, VersionMismatch, TimeInvalid, Modified };

/// A failure is logged.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT Result run(const QString &name, const QString &version, const QString &folder);

} // namespace KPluginStorageChecker
