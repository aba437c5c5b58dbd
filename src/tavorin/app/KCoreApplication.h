#pragma once

#include <tavorin/Export.h>
#include <tavorin/app/KAppUserModelInfo.h>

#include <QApplication>
#include <QRect>
#include <QStringList>

#include <memory>

class IKAppIdleSvr;
class IKSearchEngine;
class KAppMgr;
class KCacheFileManager;
class KClientSvrProxy;
class KCloudSvrProxy;
class KCoreApplicationPrivate;
class KDcInfoC;
class KPluginManager;
class KRecentFileProxy;
class KThreadTiming;
class KUserSpecialService;
class KWatchDogCore;

namespace tavorin {
class KAsyncScheduler;
}

namespace zrt {
class KAppTranslators;
}

/// The application object of every process of the suite. A host constructs it before it uses anything else of the
/// library.
///
/// It fixes the identity of the process, owns the process-wide services and hands them out; they stop on
/// aboutToQuit(). A host supplies the services that live outside the library by overriding the virtual functions.
/// Everything here is for the GUI thread.
class TAVORIN_EXPORT KCoreApplication : public QApplication
{
    Q_OBJECT
    Q_PROPERTY(QString productName READ productName WRITE setProductName)
    Q_PROPERTY(QString productVersion READ productVersion WRITE setProductVersion)

public:
    /// Keeps the process's identity (the first zrt::init() wins), names the organisation, application and version,
    /// and makes the cache-file manager, the watchdog, the thread timing and the usage bridge, in this order. The
    /// other services are made on first use.
    KCoreApplication(int &argc, char **argv, const QString &appName, const QString &productName,
                     const QString &productVersion);
    /// Ends the plug-in work (which aboutToQuit() has ended unless the host never ran its event loop), stops the
    /// scheduler and clears the runtime (zrt::clear()); then QApplication deletes the services.
    ~KCoreApplication() override;

    /// Null when there is no application object or it is not a KCoreApplication, and while its services are deleted.
    [[nodiscard]] static KCoreApplication *instance();

    /// The product's name, as the constructor or setProductName() gave it.
    [[nodiscard]] QString productName() const;
    /// Replaces the product's name.
    void setProductName(const QString &name);
    /// The same as applicationVersion().
    [[nodiscard]] QString productVersion() const;
    /// Replaces the product's version.
    void setProductVersion(const QString &version);

    /// Made by the constructor; never null.
    ///@{
    [[nodiscard]] KCacheFileManager *getCacheFileManager() const;
    [[nodiscard]] KWatchDogCore *getWatchDogCore() const;
    [[nodiscard]] KThreadTiming *getThreadTiming() const;
    [[nodiscard]] KDcInfoC *getDcInfo() const;
    ///@}

    /// The application's translators, made by the first call. setupTranslators() installs them.
    [[nodiscard]] zrt::KAppTranslators *translator();

    /// KPluginManager::getInstance(): null once the application has begun to quit.
    [[nodiscard]] static KPluginManager *getPluginMgr();
    /// KAppMgr::getInstance().
    [[nodiscard]] static KAppMgr *getAppMgr();
    /// KUserSpecialService::instance().
    [[nodiscard]] static KUserSpecialService *getKUserSpecialService();

    /// Tells the user, modally over the active window, that a feature needs the suite's full package.
    static void showFullPackageNotice();

    /// The process's scheduler, made and started by the first call.
    [[nodiscard]] tavorin::KAsyncScheduler *asyncScheduler();
    /// Stops the scheduler if it has been made. asyncScheduler() does not start it again.
    void stopAsyncScheduler();

    /// Sets up the HTTP-DNS client of kind 0 under "HKEY_CURRENT_USER\Software\Fennick\Office\6.0\Common\hookdnsnew"
    /// (KxBestDnsBindHelper.h): unless "enable" is off there, it checks the suite's own hosts and pins better
    /// addresses in the process's resolver, which installs itself with the first pin. Five seconds later it hands the
    /// facts that identify the installation to the collector of their reports. For a host to call once, after the
    /// constructor; the pins reach only a host that links the library directly (KDnsResolverHook.h).
    void setupDnsHook();

    /// The window of the file dialog that is shown at the moment, or 0.
    [[nodiscard]] WId currentNativeDialog() const;
    /// Records that window; 0 when it has closed.
    void setCurrentNativeDialog(WId window);

    // The suite's modules call the hooks through the virtual table: their order must not change.

    /// Installs the translations of `modules` for the user's languages. A module that no language pack has, and a
    /// missing neutral pack, are warnings; the translators are installed all the same, and the answer is true.
    virtual bool setupTranslators(const QStringList &modules);
    /// The cloud-document service; null unless the host has one.
    virtual KCloudSvrProxy *cloudService();
    /// The client service; null unless the host has one.
    virtual KClientSvrProxy *clientService();
    /// A file search that the caller owns, from the plug-in "tamlofind"; null while that is not present.
    virtual IKSearchEngine *createSearchEngine(QObject *parent);
    /// The idle service, an interface that the host defines; null unless it has one.
    virtual IKAppIdleSvr *idleSvr();
    /// The list of recent files; null unless the host has one.
    virtual KRecentFileProxy *recentFileProxy();
    /// Tells the desktop how to group and relaunch the application. False unless the host does it.
    virtual bool setAppUserModel(const KAppUserModelInfo &info);
    /// Where `rect` belongs for `widget` once the scale of the screens is considered. By default, `rect` itself.
    virtual QRect dpiAwareAutoSpeculatedRect(const QRect &rect, QWidget *widget);

private Q_SLOTS:
    void _onDelayInitDnsHookInfoCollectParam();

private:
    const std::unique_ptr<KCoreApplicationPrivate> d;
};
