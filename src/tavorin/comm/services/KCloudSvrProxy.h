#pragma once

#include <tavorin/Export.h>
#include <tavorin/comm/services/KDravoIpcLoginCache.h>

#include <QObject>
#include <QVariant>

/// The door to the suite's cloud-document service. The host makes it and hands it out from
/// KCoreApplication::cloudService(). For the GUI thread.
class TAVORIN_EXPORT KCloudSvrProxy : public QObject
{
    Q_OBJECT

public:
    explicit KCloudSvrProxy(QObject *parent = nullptr);

    /// The current login record, each field under its name.
    virtual QVariantMap getLoginInfoMap();
    /// One value of that map, such as "userID"; invalid for a key that it lacks.
    virtual QVariant queryLoginInfo(const QString &key);
    /// Copies the current login record, which is empty while nobody is logged in. Does nothing for null.
    virtual void getUserLoginInfo(KDravoIpcLoginCache *info);

Q_SIGNALS:
    void initFinished();
    void userInfoChange(int);
    void logincancel();
    void disconnected();
    /// An account has logged in or out.
    void loginStatusChanged();

private:
    KDravoIpcLoginCache m_login;
};
