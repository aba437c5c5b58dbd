#pragma once

#include <QMap>
#include <QObject>

#include <functional>

class KPluginMonitor;

namespace tavorin::cef {

/// Watches the plug-ins of the CEF modules from its first use until the process ends, so that every waiting
/// KxCefPluginState learns how their loads end. One KPluginMonitor for each module: the kit's plug-in is watched four
/// times, and its progress counts four times.
class KxCefPluginStateMonitor : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] static KxCefPluginStateMonitor &instance();

    /// The monitor of the plug-in that holds the module.
    [[nodiscard]] KPluginMonitor *monitor(int bit) const { return m_monitors.value(bit); }

Q_SIGNALS:
    void loaded(int bit, bool ok);
    void loadProgress(int bit, long long total, long long done);

private:
    KxCefPluginStateMonitor();

    QMap<int, KPluginMonitor *> m_monitors;
};

/// Passes one KPluginMonitor's signals on, with the module's bit added.
class CefPluginMonitorSlotContext : public QObject
{
    Q_OBJECT

public:
    CefPluginMonitorSlotContext(QObject *parent, std::function<void(bool)> loaded,
                                std::function<void(long long, long long)> progress)
        : QObject(parent)
        , m_loaded(std::move(loaded))
        , m_progress(std::move(progress))
    {
    }

public Q_SLOTS:
    void loaded(bool ok) { m_loaded(ok); }
    void loadProgress(long long total, long long done) { m_progress(total, done); }

private:
    std::function<void(bool)> m_loaded;
    std::function<void(long long, long long)> m_progress;
};

} // namespace tavorin::cef
