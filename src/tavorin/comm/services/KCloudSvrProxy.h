#pragma once

#include <tavorin/Export.h>
#include <tavorin/comm/services/KDravoIpcLoginCache.h>

#include <QObject>

/// The door to the suite's cloud-document service. The host makes it and hands it out from
/// KCoreApplication::cloudService(). For the GUI thread.
class TAVORIN_EXPORT KCloudSvrProxy : public QObject
{
    Q_OBJECT

public:
    explicit KCloudSvrProxy(QObject *parent = nullptr);

    /// Copies the current login record, which is empty while nobody is logged in. Does nothing for null.
    virtual void getUserLoginInfo(KDravoIpcLoginCache *info);

private:
    KDravoIpcLoginCache m_login;
};
