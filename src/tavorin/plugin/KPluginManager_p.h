#pragma once

#include <tavorin/plugin/KPluginFilter_p.h>

#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <memory>
#include <vector>

class KPlugin;
class KPluginManager;
class KPluginUpgradeManager;

namespace tavorin {
class ListUpdate;
}

/// Starts the manager, and turns each list that is read into plug-in objects.
class KPluginManagerPrivate : public QObject
{
    Q_OBJECT

public:
    explicit KPluginManagerPrivate(KPluginManager *manager);
    ~KPluginManagerPrivate() override;

    /// Starts now, or when the application's start-up has ended.
    void init();
    void term();
    void reload();
    /// Tells those who wait for a reload, or else those who wait for the first list.
    void finishLoading();
    void onDoLoadRunner();

    /// Hosts set it before there is an application object.
    static inline bool autoLoadRunner = true;

    KPluginUpgradeManager *const upgradeManager;
    QMap<QString, KPlugin *> plugins;
    /// The version of each plug-in that was queued last.
    QHash<QString, KPlugin *> upgraded;
    QHash<QString, QPointer<QObject>> instanceObjects;
    bool inited = false;
    bool listLoaded = false;
    bool loadFinished = false;
    bool terminating = false;

private:
    void doInit();
    void startLoading(bool preferOnline);
    void startListUpdates();
    void loadSetupPlugins();
    void doAfterUpdate();
    void finishConfigUpdate();
    void parseConfig(QByteArray cipherText);
    void fillPluginMap(const std::vector<Attribute> &entries);
    void queueUpgrades(const std::vector<Attribute> &entries);
    /// Null when the record is refused.
    [[nodiscard]] KPlugin *makePlugin(const Attribute &attribute, bool allowFallback);

    KPluginManager *const q;
    const KPluginFilter m_filter;
    QThreadPool m_pool;
    /// Callers keep their pointers, so this also holds those that were replaced or overtaken.
    std::vector<std::unique_ptr<KPlugin>> m_allPlugins;
    /// Null while the manager is offline.
    std::unique_ptr<tavorin::ListUpdate> m_listUpdate;
    /// That of the list that was last taken in.
    int m_indexVersion = 0;
    /// Whether a list has filled the map. Setup plug-ins alone make the manager loaded(), but not this.
    bool m_listParsed = false;
    bool m_initRequested = false;
    bool m_reloadPending = false;
    bool m_runnerRequested = false;
    bool m_runnerStarted = false;
};
