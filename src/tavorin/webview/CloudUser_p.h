#pragma once

class KCloudSvrProxy;

namespace tavorin {

/// Null when the host has no cloud service, or no KCoreApplication.
[[nodiscard]] KCloudSvrProxy *hostCloudService();

} // namespace tavorin
