#pragma once

#include <tavorin/Export.h>

#include <QString>

/// What the user agent tells of the processor after the system version: " WOW64" for a 32-bit x86 program on a 64-bit
/// x86 machine, " Win64 x64" or " Win64 IA64" for a program on a machine of those kinds, nothing for any other.
/// `build` and `machine` are the names of QSysInfo::buildCpuArchitecture() and currentCpuArchitecture().
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT QString userAgentArchitecture(const QString &build, const QString &machine);
