#pragma once

#include <QString>

#include <functional>

class QObject;

namespace tavorin {

struct PluginData;

/// What the flow server has said about a plug-in's package.
struct FlowAnswer
{
    bool passed = false;
    /// Also true after a refusal or a failure, if the list says to continue.
    bool allowDownload = false;
    /// These three may be empty or 0.
    QString url;
    qint64 fileSize = 0;
    qint64 lastModifyTime = 0;
};

/// Asks about the plug-in's current package. `then` is called from the event loop, unless `context` has gone.
void doQueryNetFlow(const PluginData &plugin, QObject *context, std::function<void(const FlowAnswer &)> then);

void reportDownload(const PluginData &plugin, const QString &url, bool success, qint64 receivedBytes);

/// Whether the package that the plug-in `name` was installed from has the size and the time that the server gives.
[[nodiscard]] bool doCheckCurrStorage(const QString &name, const QString &package, const FlowAnswer &answer);

} // namespace tavorin
