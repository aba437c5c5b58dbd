#pragma once

#include <tavorin/Export.h>

#include <filesystem>

/// The folders that the system gives a process. Needs no Qt and no application object; safe on any thread.
/// All answers are absolute and have no trailing "/". Only privateTemp() creates its folder.
namespace tavorin::platform::folders {

/// The user's home: HOME when it is absolute, else the user database's entry.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path home();
/// XDG_CONFIG_HOME when it is absolute, else ".config" in the home.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path configHome();
/// XDG_DATA_HOME when it is absolute, else ".local/share" in the home.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path dataHome();
/// XDG_CACHE_HOME when it is absolute, else ".cache" in the home.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path cacheHome();

/// The configuration of the whole machine: the first of XDG_CONFIG_DIRS.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path systemConfig();

/// Where temporary files, locks and sockets go: a folder that the user owns and nobody else can enter.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path privateTemp();

/// Where the lock files that all users share go.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path machineLocks();

/// The folder of the running program; empty when the system does not tell.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path executable();

/// The folder that this library was loaded from. Links are kept, so a folder with a link to the library is an
/// installation of its own.
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path library();

} // namespace tavorin::platform::folders
