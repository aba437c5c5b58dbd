#pragma once

#include <tavorin/Export.h>
#include <tavorin/plugin/KPlugin.h>

#include <QObject>
#include <QPointer>
#include <QStringList>

/// Makes one module of a plug-in present, after the plug-ins that it depends on, and tells where it is. Loading the
/// module is left to the caller. What the plug-in manager does not know is looked for among the shipped plug-ins.
class TAVORIN_EXPORT KPluginLoader : public QObject
{
    Q_OBJECT

public:
    /// Who asked for the load, as the servers are told.
    enum LoadMode {
        Automatic = 0,
        Manual = 1, ///< The user asked for it.
    };

    /// `module` is a file name without ".dll". A shipped module may leave it empty if it is named as its plug-in.
    KPluginLoader(QObject *parent, const QString &plugin, const QString &module);

    /// The plug-ins to load first, in their order.
    void setDependPlugin(const QStringList &plugins);

    /// Waits for the manager if need be. One of the two signals answers, possibly within this call.
    void load(LoadMode mode);
    /// Ends a load without an answer, and cancels what the target plug-in is doing. A dependency goes on loading, as
    /// others may be waiting for it.
    void cancel();

    /// Whether the module has been found and pluginFullPath() is known.
    [[nodiscard]] bool isLoaded() const;
    /// True while it waits for the manager or the target. Loading a dependency does not change it.
    [[nodiscard]] bool isLoading() const;

    /// Whether the module can be had without a download. If so, pluginFullPath() is known.
    bool checkIsCanLoadInLocal();
    /// Whether the plug-in is listed or shipped.
    bool isPluginConfiged();

    /// The module's file, ready to be loaded; empty until it has been found.
    [[nodiscard]] QString pluginFullPath() const;

Q_SIGNALS:
    /// The module is present at pluginFullPath().
    void pluginLoadSuccess();
    /// The module, or a plug-in that it depends on, could not be had.
    void pluginLoadFailed();
    /// Up to 1, for the whole load.
    void loadProgress(double fraction);

private:
    void onPluginManagerLoaded();
    void loadDependPlugin();
    void loadTargetPlugin();
    void onTargetPluginLoadSuccess();
    void onLoadProgress(qint64 totalBytes, qint64 receivedBytes);
    [[nodiscard]] KPlugin::State startLoad(KPlugin *plugin, void (KPluginLoader::*onSuccess)());
    void stopWaiting();
    void finish(bool ok);
    bool isFoundModuleOnLocal();

    const QString m_plugin;
    const QString m_module;
    QString m_fullPath;
    QStringList m_depends;
    QStringList m_pending;
    /// The manager or the plug-in whose answer is awaited.
    QPointer<QObject> m_awaited;
    KPlugin::State m_state = KPlugin::Invalid;
    LoadMode m_mode = Automatic;
};
