#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QString>

class KPlugin;
class KPluginManagerPrivate;

/// The versions that newer plug-in lists have brought since the manager got its plug-ins.
///
/// A running plug-in is never exchanged. Each other version waits here as an object of its own, which is not yet
/// loaded and lives as long as the manager. The registry value "DisableHotUpgrade" turns this off.
class TAVORIN_EXPORT KPluginUpgradeManager : public QObject
{
    Q_OBJECT

public:
    /// The version that was queued last, or null.
    [[nodiscard]] KPlugin *getUpgradedPlugin(const QString &name) const;

    /// Reads the list on disk again, and then asks the server for a newer one.
    void reload();

Q_SIGNALS:
    /// The list has been read again. Emitted within reload() when there is a valid one on disk.
    void reloadFinished();
    /// A version has been queued. `first` is false when it went ahead of another.
    void upgradePluginFinished(const QString &name, bool first);

private:
    friend class KPluginManagerPrivate;
    explicit KPluginUpgradeManager(KPluginManagerPrivate *manager);

    KPluginManagerPrivate *const m_manager;
};
