#pragma once

#include <tavorin/Export.h>
#include <tavorin/pluginpkg/Attribute.h>

#include <QMap>
#include <QObject>
#include <QVariant>

class KPluginPrivate;
class QThreadPool;

/// One version of a plug-in, which load() makes present on this machine. It runs none of the plug-in's code.
///
/// The plug-in manager makes and owns these objects. Use them on the GUI thread; only state() is for any thread.
class TAVORIN_EXPORT KPlugin : public QObject
{
    Q_OBJECT

public:
    /// Where a load stands.
    enum State : qint32 {
        Idle = 0, ///< New, cancelled or stopped with the manager.
        Inited = 1,
        Loading = 2,
        Loaded = 3,
        Invalid = 4, ///< The last load failed; another may be tried.
    };

    /// The bits of load()'s `options`.
    enum LoadOption : unsigned int {
        /// Looks at the disk within the call, and fails instead of fetching. The answer still comes later while
        /// another process is loading this version, and for a plug-in that has to ask the flow server.
        LocalOnly = 1,
        /// Passes over packages that were fetched ahead of need. On its own, it loads the plug-in into memory.
        DownloadFirst = 4,
        NoDownload = 8,
    };

    /// The bits of load()'s `loadFlags`.
    enum LoadFlag : unsigned int {
        Manual = 1, ///< The user asked for it, which the servers are told.
    };

    /// The disk work runs on `threadPool`. With `allowFallback`, an older or shipped copy serves at once while a
    /// missing version is fetched for the next process.
    KPlugin(const Attribute &attribute, QThreadPool *threadPool, bool allowFallback);
    ~KPlugin() override;

    /// Starts a load unless the state is Loading or Loaded, and answers the state. Each load that is not cancelled
    /// emits loadSuccess() or loadFailed(), once, and possibly within this call.
    State load(unsigned int options = 0, unsigned int loadFlags = 0);
    /// Stops whatever a load is doing, also in the background, and returns to Idle.
    void cancel();
    /// Marks the version that a load has found as never to be used again, and deletes its files a moment later.
    void abandon();

    /// The state now; safe on any thread.
    [[nodiscard]] State state() const;
    /// The folder of the plug-in's files; empty unless the state is Loaded.
    [[nodiscard]] QString localPath() const;

    /// From the list: "name", "version", "desc", "mode", "type", "host", "url", "size", "downloadForbidden",
    /// "autorunForbidden", "autorunDelaySecs", "hotUpgrade" and "fallbackVersion". Of the last load: "currentUrl",
    /// "currentUrlSize", "diffVersion", "data", "touchByManual" and "hasOldPlugin". From the disk, read once:
    /// "hasHistoryVersion" and "customDistSrc". Invalid for any other name.
    [[nodiscard]] QVariant getProp(const char *name) const;

    /// Whether the last load, or else the list, asks for the files in memory instead of on disk.
    [[nodiscard]] bool isOnlinePlugin() const;
    /// Whether it was installed with the suite.
    [[nodiscard]] bool isSetupPlugin() const;

    /// The files of an online plug-in, by their names in its package.
    ///@{
    [[nodiscard]] QByteArray getOnlineData(const QString &key) const;
    [[nodiscard]] QMap<QString, QByteArray> getOnlineData() const;
    [[nodiscard]] QStringList getOnlineDataKey() const;
    ///@}

Q_SIGNALS:
    /// A load has ended with the files present; localPath() tells where.
    void loadSuccess();
    /// A load has failed; the state is Invalid.
    void loadFailed();
    /// A load was cancelled.
    void loadCanceled();
    /// A download of the load has received so many of its bytes.
    void loadProgress(qint64 totalBytes, qint64 receivedBytes);

private:
    friend class KPluginManagerPrivate;

    /// False unless the state is Idle and the name and version are safe in a path.
    bool init();
    /// As cancel(), but silent, and nothing is fetched afterwards.
    void term();

    KPluginPrivate *const d;
};
