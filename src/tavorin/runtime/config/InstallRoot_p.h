#pragma once

#include <tavorin/Export.h>

#include <string>

/// Finds the installation that the running program belongs to. Needs no Qt; safe on any thread.
namespace zrt {

/// The folder of the executable; empty when the system does not tell.
[[nodiscard]] std::wstring exeFolder();

/// The executable's folder when the library lies there too, else "suite6" in the registry's "InstallRoot", else the
/// executable's folder after all. Computed on first use and kept. Unlike dirs::office(), it follows the program and
/// not the library.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT std::wstring installRootPath();

} // namespace zrt
