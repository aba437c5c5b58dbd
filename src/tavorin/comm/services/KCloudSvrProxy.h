#pragma once

#include <tavorin/Export.h>
#include <tavorin/comm/services/KDravoIpcLoginCache.h>

#include <QObject>
#include <QVariant>

class QWidget;

namespace tavorin {
struct DravoIpcModule;
}

/// The door to the suite's cloud-document service. The host makes it and hands it out from
/// KCoreApplication::cloudService(). For the GUI thread.
///
/// The cloud client is a process of its own, reached through the module "dravoipc" (DravoIpcApi.h). The first
/// operation that needs the module loads and starts it. While there is none, operations do nothing and answer false or
/// empty. Reading the login records never starts it: until then they are empty.
class TAVORIN_EXPORT KCloudSvrProxy : public QObject
{
    Q_OBJECT

public:
    /// Where a request to log in comes from. Any other number counts as Default.
    enum AdType : int { Default, Member, Drive, Templet, Normal, Team };

    /// Loads nothing yet.
    explicit KCloudSvrProxy(QObject *parent = nullptr);
    ~KCloudSvrProxy() override;

    // The suite's modules call these through the virtual table: their order must not change.

    /// Calls a method of the cloud client and answers the id of the call. The result, also a failure, later goes to
    /// the slot of `receiver` that has the name `slot`.
    virtual QString asyncCall(const QString &method, const QStringList &args, QObject *receiver, const QString &slot);
    /// The same with one of the arguments of DravoTypes.h.
    virtual QString asynCallEx(const QString &method, const QGenericArgument &arg, QObject *receiver,
                               const QString &slot);
    /// Withdraws a call of asyncCall(); false when the module does not run or knows no such call.
    virtual bool cancelCall(const QString &callId);

    /// The current login record, each field under its name.
    virtual QVariantMap getLoginInfoMap();
    /// One value of that map, such as "userID"; invalid for a key that it lacks.
    virtual QVariant queryLoginInfo(const QString &key);
    /// Copies the current login record, which is empty while nobody is logged in. This and the next three do nothing
    /// for null.
    virtual void getUserLoginInfo(KDravoIpcLoginCache *info);
    /// The last login as it was known when the module started.
    virtual void getLastUserLoginInfo(KDravoIpcLoginCache *info);
    /// The company record of the account.
    virtual void getUserCompanyInfo(KCompanyInfoCache *info);
    /// Loads the module but does not start it.
    virtual void getLoginInfoIpcRes(KRpcResponse *response);
    /// The login record's `settingRootPath`.
    virtual QString getCurrentSettingRootPath();

    /// Asks the cloud client to show its login page. `extra` has the form "key:value|key:value"; an empty `source`
    /// means this application. Both may come from a web page: blanks and quotes in them are percent-encoded.
    virtual void login(AdType adType, const QString &extra, const QString &source);
    /// login() with Default, from this application.
    virtual void loginEx(const QString &extra);
    /// Asks the cloud client to log the account out.
    virtual void logout();
    /// Whether the login record has an account logged in.
    virtual bool isLogined();
    /// Has the cloud client open an address as the user who is logged in.
    virtual void openAutoLoginUrl(const QString &url);
    /// Starts the cloud client with this command line, or sends it, split at every space, to the one that runs.
    virtual void cmdNotify(const QString &command);
    /// Does nothing unless the host has a pay window.
    virtual void showPayWindow(const QString &query, const QString &url, bool byQuery, QWidget *parent);
    /// Emits the signal for "initFinished", "userInfoChange", "logincancel", "disconnected", "vipInfoChanged" or
    /// "broadcast".
    virtual void notify(const QString &name, const QVariant &value);

    /// The module's object for notifications, or null.
    QObject *dravoEventObject();
    /// These ask the module, which they start: whether the client logs in by itself, may do so, has an account logged
    /// in, and runs. Without the module they answer false.
    ///@{
    bool checkDravoAutoLogin();
    bool isAllowAutoLogin();
    bool checkDravoLogined();
    bool checkDravoRunning();
    ///@}
    /// Has the module start the cloud client with `args`.
    void startDravoProcess(const QString &args);

    /// These two answer as asyncCall().
    ///@{
    QString changeContentSearchStatus(bool on, QObject *receiver, const QString &slot);
    QString getContentSearchStatus(QObject *receiver, const QString &slot);
    ///@}

    /// The name of the source that the cloud client knows, such as "member".
    [[nodiscard]] static QString getAdTypeString(AdType adType);

public Q_SLOTS:
    /// Takes over the module's records and tells what has changed.
    void onDravoLoginStatusChanged();

Q_SIGNALS:
    /// The module has its records.
    void initFinished();
    /// Follows both loginStatusChanged() and userInfoChanged().
    void userInfoChange(int);
    /// The user has cancelled a login.
    void logincancel();
    /// The connection to the cloud client has ended.
    void disconnected();
    /// The account's membership has changed.
    void sigVipInfoChanged(const QVariantMap &info);
    /// A message of the cloud client for all of the suite.
    void sigBroadCast(const QString &message);
    /// The module has started.
    void dravoInited();
    /// An account has logged in or out.
    void loginStatusChanged();
    /// The login record has changed while the user stays logged in.
    void userInfoChanged();
    /// Any other notification of the module, by its name.
    void eventNotify(const QString &event);

protected:
    /// Starts the module, once. Answers whether it runs.
    bool initDravoIpc();

private:
    bool isCloudClientAvailable();

    /// Null until the module has been started.
    const tavorin::DravoIpcModule *m_ipc = nullptr;
    KDravoIpcLoginCache m_login;
    KDravoIpcLoginCache m_lastLogin;
    KCompanyInfoCache m_company;
};
