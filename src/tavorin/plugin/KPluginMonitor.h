#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QPointer>
#include <QString>

class KPlugin;
class KPluginManager;

/// Waits until the plug-in manager has its list, then loads one plug-in and tells how that ended.
class TAVORIN_EXPORT KPluginMonitor : public QObject
{
    Q_OBJECT

public:
    /// Without a `manager` it never answers.
    KPluginMonitor(QObject *parent, KPluginManager *manager, const QString &name);

    /// The answer never comes within this call. With `localOnly` nothing is downloaded.
    void execute(bool localOnly);

    /// Null until the manager has its list, and when the plug-in is not in it.
    [[nodiscard]] KPlugin *getPlugin() const;
    /// The plug-in's folder as of the last success; empty before.
    [[nodiscard]] QString getPluginPath() const;

Q_SIGNALS:
    /// The answer to execute(). Unless the plug-in was there at once, also the end of each later load of it, whoever
    /// started that.
    void loadFinished(bool ok);
    /// The plug-in's download has received so many of its bytes.
    void loadProgress(qint64 totalBytes, qint64 receivedBytes);

private:
    void onPluginMgrLoaded();
    void onPluginLoadSuccess();
    void onPluginLoadFailed();

    const QPointer<KPluginManager> m_manager;
    const QString m_name;
    QString m_path;
    bool m_localOnly = false;
};
