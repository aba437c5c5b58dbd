#pragma once

#include <tavorin/Export.h>

#include <QString>

/// The base addresses of the well-known services: zrt::product::serverUrl() of the name beside each.
/// There is no built-in default. Empty means that the caller skips the service.
namespace zrt::serverinfo {

[[nodiscard]] TAVORIN_EXPORT QString dynamicSvr(); ///< "DynamicServer"
[[nodiscard]] TAVORIN_EXPORT QString lexaSvr(); ///< "LexaServer"
[[nodiscard]] TAVORIN_EXPORT QString amazonSvr(); ///< "AmazonServer"
[[nodiscard]] TAVORIN_EXPORT QString guidSyncSvr(); ///< "GuidSyncServer"
[[nodiscard]] TAVORIN_EXPORT QString infoCollectSvr(); ///< "InfoCollectServer"
[[nodiscard]] TAVORIN_EXPORT QString updateSvr(); ///< "UpdateServer"
[[nodiscard]] TAVORIN_EXPORT QString updateSecSvr(); ///< "UpdateSecurityServer"
[[nodiscard]] TAVORIN_EXPORT QString customUpdateSvr(); ///< "CustomUpdateServer"
[[nodiscard]] TAVORIN_EXPORT QString supportSvr(); ///< "SupportServer"
[[nodiscard]] TAVORIN_EXPORT QString notifySvr(); ///< "NotifyServer"
[[nodiscard]] TAVORIN_EXPORT QString reinstallSvr(); ///< "ReinstallServer"
[[nodiscard]] TAVORIN_EXPORT QString autoNomInfoSvr(); ///< "AutoNomInfoSvr"

} // namespace zrt::serverinfo
