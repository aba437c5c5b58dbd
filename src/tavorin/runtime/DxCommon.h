#pragma once

#include <tavorin/Export.h>

/// The questions by which the suite's modules choose how to draw. All are answered from platform::windowsVersion().
namespace tavorin::dxcommon {

/// Whether the release is exactly this one. A null \a minorVersion matches any; a null \a majorVersion none.
[[nodiscard]] TAVORIN_EXPORT bool judgeWinVersion(unsigned long *majorVersion, unsigned long *minorVersion);

/// Whether the release is this one or a later one.
[[nodiscard]] TAVORIN_EXPORT bool checkWindowsVersion(unsigned long majorVersion, unsigned long minorVersion,
                                                      unsigned short servicePackMajor);

/// Whether the release is Windows 10.
[[nodiscard]] TAVORIN_EXPORT bool isWindows10();
/// Whether the release is Windows 7, without or with a service pack.
[[nodiscard]] TAVORIN_EXPORT bool isWindows7Only();

/// Both are true from Windows 7 with its platform update onwards.
///@{
[[nodiscard]] TAVORIN_EXPORT bool isWindows7();
[[nodiscard]] TAVORIN_EXPORT bool isWindows7WithPlatformUpdate();
///@}

/// Whether the release is Windows 8 or a later one.
[[nodiscard]] TAVORIN_EXPORT bool isWindows8OrGreater();
/// Whether the release is Windows 8.1 or a later one.
[[nodiscard]] TAVORIN_EXPORT bool isWindows8Dot1orLater();

/// Whether hardware-accelerated drawing may be used. For Windows 8 and 8.1 the argument decides.
[[nodiscard]] TAVORIN_EXPORT bool isSupported(bool supportWin8);

} // namespace tavorin::dxcommon
