#pragma once

#include <tavorin/Export.h>

#include <filesystem>

/// The folders that the system gives a process. Needs no Qt and no application object; safe on any thread.
/// All answers are absolute and have no trailing "/". Only privateTemp() creates its folder.
namespace tavorin::platform::folders {

[[nodiscard]] TAVORIN_EXPORT std::filesystem::path home();
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path configHome();
[[nodiscard]] TAVORIN_EXPORT std::filesystem::path dataHome();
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
