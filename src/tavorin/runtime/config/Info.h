#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QVariant>

/// Facts about the installation, the system and this process. Everything here may be called from any thread.
namespace zrt::info {

/// The four-part suite version of "setup.cfg". Absent parts are empty, so the answer may be "...".
[[nodiscard]] TAVORIN_EXPORT QString version();
/// The value @p key ("Section/Name") of "setup.cfg", which is read once; invalid when absent.
[[nodiscard]] TAVORIN_EXPORT QVariant setupConfig(const QString &key);
/// "update/InstallPerUser" of the utility folder's "install.ini".
[[nodiscard]] TAVORIN_EXPORT bool isInstallPerUser();
/// "update/lowerversion" of "install.ini"; "0.0.0.0" when absent.
[[nodiscard]] TAVORIN_EXPORT QString lowerVersion();
/// The user's registry value "ExtraDistSrc", read at each call.
[[nodiscard]] TAVORIN_EXPORT QString extraDistSrc();

/// "X64" or "X86".
[[nodiscard]] TAVORIN_EXPORT QString osArch();
/// The name of the system's locale, such as "en_US".
[[nodiscard]] TAVORIN_EXPORT QString osLocale();
/// Always "windows": the suite's servers and pages know no other name.
[[nodiscard]] TAVORIN_EXPORT QString platform();

/// A decimal number that tells this process from the user's others. The first call steps a counter in the registry.
[[nodiscard]] TAVORIN_EXPORT QString sessionId();

} // namespace zrt::info
