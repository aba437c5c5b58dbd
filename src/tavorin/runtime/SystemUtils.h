#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>

// Small facts about the machine, the user and paths. Any thread may ask. Nothing is logged or thrown.
namespace tavorin {

/// In ascending order of release, so the values can be compared.
enum KOSVersion {
    OSUnknown = 1,
    OSWindows2000 = 16,
    OSWindowsXP = 32,
    OSWindowsVista = 64,
    OSWindows7 = 128,
    OSWindows8 = 256, ///< Also 8.1.
    OSWindows10 = 512, ///< Or later.
};

/// The class of platform::windowsVersion().
[[nodiscard]] TAVORIN_EXPORT KOSVersion getOSVersion();

/// True for a live process of any user. One that has ended is not running, even before its parent has waited for it.
[[nodiscard]] TAVORIN_EXPORT bool isProcessRunning(unsigned long pid);

/// Whether the process runs as root.
[[nodiscard]] TAVORIN_EXPORT bool hasAdminPrivileges();

/// Whether the machine's registry value "EnableLUA" is set. Always false before Windows Vista.
[[nodiscard]] TAVORIN_EXPORT bool isUACEnabled();

/// "UUID-" and a random UUID in upper case, made on first need and kept in the user's registry.
[[nodiscard]] TAVORIN_EXPORT QString deviceID();

/// True for UNC paths, which begin with "\\", for "http:" and "https:" addresses, and for absolute paths on a remote or
/// removable volume.
[[nodiscard]] TAVORIN_EXPORT bool isNetWorkPath(const QString &path);

/// Replaces every "\" by "/".
TAVORIN_EXPORT void toNativeSeparators(QString &path);

/// Creates the folder and its missing parents; "\" separates as "/" does. True when the folder exists afterwards.
TAVORIN_EXPORT bool makePath(const QString &path);

/// Whether the file, or any file below the folder, is locked by a process, is open in this one or cannot be opened.
/// Links to folders are not followed.
[[nodiscard]] TAVORIN_EXPORT bool checkIsFileLocking(const QString &path);

/// One command line that splits into exactly these arguments. An argument that is already properly quoted stays as it
/// is, and so arrives without its quotes.
[[nodiscard]] TAVORIN_EXPORT QString joinCommandLineParam(QStringList params);

} // namespace tavorin
