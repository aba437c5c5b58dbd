#pragma once

#include <tavorin/Export.h>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

class KPlugin;
class KPluginManager;
class KPluginMonitor;

/// Loads a plug-in that is meant for a span of time, and tells when that begins and ends.
///
/// The span is in the plug-in's "life.cfg": "StartTime" and "EndTime" of the group "Common", as local
/// "yyyy-MM-dd hh:mm:ss". It includes its start and not its end. Without both times it never begins.
class TAVORIN_EXPORT KPluginLifeHelper : public QObject
{
    Q_OBJECT

public:
    /// Starts the load. When that has ended, one of the two signals tells how things stand.
    KPluginLifeHelper(const QString &plugin, KPluginManager *manager, QObject *parent);

    /// Whether the plug-in is present and its span includes the present moment.
    [[nodiscard]] bool isValid() const;
    /// The plug-in's folder while isValid(), else empty.
    [[nodiscard]] QString getPath() const;
    /// Null until the manager has its list, and when the plug-in is not in it.
    [[nodiscard]] KPlugin *getPlugin() const;

Q_SIGNALS:
    /// The span has begun, or was under way when the load ended.
    void effected();
    /// The load failed, the span has ended, or it has not begun yet.
    void invalid();

private:
    void onPlgFinished(bool ok);
    void onTimeout();
    /// Sets m_valid for the present moment, and the timer for the next change.
    void followClock();
    void announce();

    KPluginMonitor *const m_monitor;
    QDateTime m_start;
    QDateTime m_end;
    QTimer m_timer;
    bool m_valid = false;
};
