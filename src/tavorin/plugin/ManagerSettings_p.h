#pragma once

#include <QStringList>

#include <chrono>

/// What the product, the registry and the host tell the plug-in manager to do. Each call asks anew.
namespace tavorin::managersettings {

/// Whether it neither reads nor fetches a list.
[[nodiscard]] bool isOffline();
/// Whether the server is asked before the list on disk is first read.
[[nodiscard]] bool prefersOnline();
/// Whether the list is fetched again and again, and its new versions are queued.
[[nodiscard]] bool isHotUpgradeEnabled();
[[nodiscard]] std::chrono::milliseconds updateInterval();
/// In the order in which they are tried. None is empty.
[[nodiscard]] QStringList listServers();

} // namespace tavorin::managersettings
