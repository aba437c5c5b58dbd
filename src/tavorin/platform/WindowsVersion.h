#pragma once

#include <tavorin/Export.h>

#include <compare>

namespace tavorin::platform {

/// A release of Windows. The suite's modules and the maker's servers choose features by it.
struct WindowsVersion
{
    /// 10 for Windows 10.
    unsigned long majorVersion = 0;
    /// 1 for Windows 7 (6.1).
    unsigned long minorVersion = 0;
    /// For Windows 7, service pack 1 includes the platform update that brought the newer Direct2D.
    unsigned short servicePack = 0;

    friend constexpr auto operator<=>(const WindowsVersion &, const WindowsVersion &) = default;
};

/// The releases that code asks for by name.
///@{
inline constexpr WindowsVersion kWindows2000{5, 0};
inline constexpr WindowsVersion kWindowsXP{5, 1};
inline constexpr WindowsVersion kWindowsVista{6, 0};
inline constexpr WindowsVersion kWindows7{6, 1};
inline constexpr WindowsVersion kWindows7WithPlatformUpdate{6, 1, 1};
inline constexpr WindowsVersion kWindows8{6, 2};
inline constexpr WindowsVersion kWindows8Dot1{6, 3};
inline constexpr WindowsVersion kWindows10{10, 0};
///@}

/// The release that this system passes for, and the only source of that answer: Windows 10, unless it was replaced.
[[nodiscard]] TAVORIN_EXPORT WindowsVersion windowsVersion();

/// Makes the process pass for another release. Call it before other threads run.
TAVORIN_EXPORT void setWindowsVersion(WindowsVersion version);

} // namespace tavorin::platform
