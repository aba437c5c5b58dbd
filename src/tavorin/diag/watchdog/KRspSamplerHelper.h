#pragma once

#include <tavorin/Export.h>
#include <tavorin/runtime/settings/KCommonSettings.h>

#include <QMap>
#include <QString>

/// The busy flags and busy counters that the suite's processes keep in the per-user registry, key
/// "HKEY_CURRENT_USER\Software\Fennick\Office\6.0\common\ProcessBusyStatus". For application `app` and process `pid`,
/// "busystatus_app_pid" is "1" while the process counts as busy and "0" otherwise, and "rsptimeout_app_pid" counts
/// how often it became busy. Only values of the calling process's application name are touched; a pid of -1 stands
/// for every process of that application.
namespace KRspSamplerHelper {

/// The group "ProcessBusyStatus" of the common settings.
class TAVORIN_EXPORT KProcessBusyStatusSettings : public KCommonSettings
{
public:
    KProcessBusyStatusSettings();
    ~KProcessBusyStatusSettings() override;
};

/// Removes the busy flag of `pid`.
TAVORIN_EXPORT void removeProcessBusyStatus(long pid);
/// The counters persist across runs until this removes them.
TAVORIN_EXPORT void removeRspTimeOutCount(long pid);
/// Maps the decimal pid to the stored count; for one pid whose counter is missing, to an empty text.
[[nodiscard]] TAVORIN_EXPORT QMap<QString, QString> getRspTimeOutCount(long pid);

} // namespace KRspSamplerHelper
