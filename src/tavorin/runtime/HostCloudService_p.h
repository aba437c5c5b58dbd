#pragma once

class KCloudSvrProxy;

namespace tavorin {

/// The host's cloud service, as KCoreApplication::cloudService() hands it out. Null without a KCoreApplication, where
/// the host has no cloud service, and on every thread but the application's, to which the proxy belongs.
[[nodiscard]] KCloudSvrProxy *hostCloudService();

} // namespace tavorin
