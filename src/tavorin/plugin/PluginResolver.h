#pragma once

#include <tavorin/Export.h>

#include <QString>

/// Finds installed plug-ins without the plug-in manager, from the list and the version folders on disk.
///
/// Nothing here downloads, changes or logs anything, and any thread may call it. The application's list is read once;
/// a newer one takes effect in the next process. A version counts as present while its folder is complete, unchanged
/// and not abandoned.
namespace zrt {

/// Whether the listed version of the plug-in is present, or else one of its fallback versions. If so, `path` is set
/// to that folder.
[[nodiscard]] TAVORIN_EXPORT bool hasPlugin(const QString &name, QString &path);

/// The folder that hasPlugin() finds, or else the one that the plug-in would be shipped in, which need not exist.
[[nodiscard]] TAVORIN_EXPORT QString getPluginPath(const QString &name);

/// As getPluginPath(), but the shipped folder is that of the installation that the registry names.
[[nodiscard]] TAVORIN_EXPORT QString getPluginPath2(const QString &name);

/// The newest version that is present of those that the lists of "dravo", "qpx", "pzx" and "vcs" name, or else the
/// shipped folder of getPluginPath2(). For a process without a list of its own. Each call reads those lists.
[[nodiscard]] TAVORIN_EXPORT QString getPluginPath3(const QString &name);

/// Whether the list offers the plug-in to this application. It does not read the list: false until one of
/// hasPlugin(), getPluginPath(), getPluginPath2() and updatePluginPlg() has.
[[nodiscard]] TAVORIN_EXPORT bool isPluginConfiged(const QString &name);

/// Tries again to read the list, unless one with a valid signature has been seen. True if this call has read it.
TAVORIN_EXPORT bool updatePluginPlg();

/// The application's list file; empty until its signature has been found valid.
[[nodiscard]] TAVORIN_EXPORT QString pluginPlgFilePath();

} // namespace zrt
