#pragma once

#include <tavorin/Export.h>

#include <QObject>
#include <QVariant>

class KAppContext;
class KAppObjPrivate;
class QJsonObject;
class QLibrary;

/// One app: an optional component that a JSON object describes and a plug-in delivers. The catalogue behind KAppMgr
/// makes and owns these objects. For the GUI thread.
///
/// The description's keys are
/// - the texts "id", "name", "type", "icon", "version", "developer", "description", "pluginName" and "params";
/// - the lists of texts "keywords", "scenes", "dependPlugins" and "categorys";
/// - the flags "canUninstall" (true by default), "needLogin" and "enableSearch";
/// - the object "extendInfo", with free keys. There "launcherDll", or else "entryDll", names the app's module if it is
///   not named as its plug-in, and "isEntryPointStandalone" chooses the entry of "appentryhost".
///
/// A text that begins with "@" is translated in the context "KAppObj", except within "extendInfo".
class TAVORIN_EXPORT KAppObj : public QObject
{
    Q_OBJECT

public:
    /// Who asked for the load, as the servers are told.
    enum LoadMode : int {
        Automatic = 0,
        Manual = 1, ///< The user asked for it.
    };

    /// An "id" in the description replaces `id`.
    KAppObj(QObject *parent, const QString &id, const QJsonObject &description);
    ~KAppObj() override;

    /// The app's id.
    [[nodiscard]] QString id() const;
    /// Chooses the runner. The library has one, for "pluginApp".
    [[nodiscard]] QString type() const;
    /// A key of the description, or else of its "extendInfo"; invalid when it is neither.
    [[nodiscard]] QVariant getProp(const char *name) const;
    /// getProp() as a text.
    [[nodiscard]] QString getStringProp(const char *name) const;

    /// Whether the app's plug-ins are present.
    [[nodiscard]] bool isLoaded() const;
    /// Whether a load is under way.
    [[nodiscard]] bool isLoading() const;

    /// Whether the app needs no plug-in, or one that is listed or shipped.
    bool checkIsValid();
    /// Whether the app's own plug-in is on disk. If so, the app counts as loaded from then on. If not, it
    /// no longer counts as loading, although a load that runs goes on and answers.
    bool checkIsCanLoadInLocal();

    /// Makes the plug-ins present, those that the app depends on first; with `localOnly` nothing is downloaded.
    /// loadSuccess() or loadFailed() answers, possibly within this call. Does nothing while loading or loaded.
    void load(LoadMode mode, bool localOnly);
    /// Emits loadCancel() and loadCanceled() and answers true, also when there was nothing to cancel.
    bool cancelLoad();

    /// The file of the app's module; empty until it has been found.
    [[nodiscard]] QString getPluginPath() const;

    /// The module "appentryhost", and the object that it makes for this app. Both are the app's own. Null unless the
    /// app is loaded and that plug-in is present, so list it under "dependPlugins".
    ///@{
    [[nodiscard]] QLibrary *entryLib();
    [[nodiscard]] QObject *entryObject();
    ///@}

    /// Runs a loaded app, and answers whether it was started. The switches of "params" replace the context's. Through
    /// the entry object of "appentryhost", which answers nothing, true only means that the entry was called.
    bool run(const KAppContext &context);

Q_SIGNALS:
    /// A load has ended with the plug-ins present.
    void loadSuccess();
    /// A load has failed.
    void loadFailed();
    /// cancelLoad() was called; loadCancel() came just before.
    void loadCanceled();
    /// From 0 to 1.
    void loadProgress(double fraction);
    /// cancelLoad() was called.
    void loadCancel();

protected Q_SLOTS:
    /// The plug-in loader's answers, which end the load.
    ///@{
    void onLoadSuccess();
    void onLoadFailed();
    ///@}

private:
    KAppObjPrivate *const d;
};
