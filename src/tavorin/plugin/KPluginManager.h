#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QString>

class KPlugin;
class KPluginManagerPrivate;
class KPluginUpgradeManager;

/// The process's plug-ins: one KPlugin for each entry of the signed plug-in list that is meant for this application.
///
/// The manager starts when the application's start-up has ended (KThreadTiming). It reads the list that is on disk,
/// then keeps that up to date from the plug-in server. Unless the product supports "PluginsPlatform" it is offline
/// and holds no plug-ins. Two dynamic properties of the application, with any value, change its start:
/// "kpluginmanager_init_force_offline", and "kpluginmanager_init_prefer_online", which asks the server before the
/// list is first read.
///
/// Everything here is for the GUI thread.
class TAVORIN_EXPORT KPluginManager : public QObject
{
    Q_OBJECT

public:
    /// Made and started by the first call. Null without an application object, and after term().
    [[nodiscard]] static KPluginManager *getInstance();

    ~KPluginManager() override;

    /// Whether the manager has started.
    [[nodiscard]] bool isInited() const;
    /// Whether it has its plug-ins: those of a list, or the setup plug-ins of the product. Once a list has been
    /// taken in, a newer one only queues upgrades; see KPluginUpgradeManager.
    [[nodiscard]] bool loaded() const;
    /// Whether loadFinished() has been emitted. That may happen inside getInstance(), so ask before waiting for it.
    [[nodiscard]] bool isLoadFinished() const;
    /// Ends the wait for the list now: emits loadFinished() unless that has been done.
    void loadEx();

    /// The number of plug-ins.
    [[nodiscard]] int count() const;
    /// Null when there is none. A plug-in lives as long as the manager.
    [[nodiscard]] KPlugin *getPlugin(const QString &name) const;
    /// In the order of the names; null outside 0 to count() - 1.
    [[nodiscard]] KPlugin *getPluginByIdx(int index) const;

    /// The folder of a plug-in that is present, else the one that it would be shipped in, which need not exist.
    ///
    /// Starts loading the plug-in but never waits for that. With `localFirst` its files on disk are examined within
    /// the call.
    [[nodiscard]] QString getPluginPath(const QString &name, bool localFirst);

    /// The upgrades that a newer list has queued; null before the manager has started.
    [[nodiscard]] KPluginUpgradeManager *getPluginUpgradeManager() const;

    /// Objects that plug-ins publish under a name. A later one replaces an earlier one. They stay their owners', and
    /// one that is destroyed is no longer found. These three never start the manager.
    ///@{
    static void registerPluginInstanceObject(const QString &name, QObject *object);
    [[nodiscard]] static QObject *getPluginInstanceObject(const QString &name);
    static void unRegisterPluginInstanceObject(const QString &name);
    ///@}

    /// Whether the start loads the runner module, as it does by default.
    static void setAutoLoadRunner(bool autoLoad);

public Q_SLOTS:
    /// Stops all plug-in work, and waits for the step that is running. Called on the application's aboutToQuit().
    void term();
    /// Checks the signer of the runner module, "pluginrunhost", and loads it. Once for each process.
    void loadRunner();

Q_SIGNALS:
    /// The first attempt to get the list has ended, with or without one. Emitted once.
    void loadFinished();
    // Misspelt, but the name that the suite's modules connect to.
    /// An object has been registered under `name`.
    void pluginInstanceObjectRegisted(const QString &name);

private:
    explicit KPluginManager(QObject *application);

    [[nodiscard]] static KPluginManager *getInstanceEx(bool init);

    KPluginManagerPrivate *const d;
};
