#pragma once

#include <QObject>

/// Runs the code of plug-ins, which the plug-in manager never does. Loading the module publishes one as the instance
/// object "pluginrunhost"; callers reach run() by its name.
class PluginRunner : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public Q_SLOTS:
    /// Runs a plug-in that is present. A failure is logged. `entry` names a file of the plug-in, without the suffix;
    /// empty means the plug-in's name. By `type`:
    /// - "dll" loads that module and calls its `extern "C" void RunPlugin(const QString &params)` on this thread;
    /// - "exe" starts that program in the plug-in's folder, with `params` as its command line.
    void run(const QString &name, const QString &entry, const QString &params, const QString &type);
};
