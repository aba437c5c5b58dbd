// The exports of the module "dravoipc" (tavorin/comm/services/DravoIpcApi.h), over one CloudSession.

#include "CloudSession.h"

#include <tavorin/comm/services/DravoIpcApi.h>

#include <QCoreApplication>

namespace {

/// A child of the application object, so that it goes before the application does, also without DravoIpcFree().
QPointer<CloudSession> &session()
{
    static QPointer<CloudSession> current;
    return current;
}

/// Those of DravoIpcInit() that DravoIpcFree() has not ended: each proxy of the process has one.
int g_users = 0;

/// The session, started if need be: the proxy calls DravoIpcInit() first, a host that calls in directly may not.
CloudSession &started()
{
    if (!session())
        session() = new CloudSession(QCoreApplication::instance());
    return *session();
}

} // namespace

void DravoIpcInit()
{
    ++g_users;
    static_cast<void>(started());
}

void DravoIpcFree()
{
    if (g_users > 0 && --g_users == 0)
        delete session();
}

QObject *DravoIpcEventObject()
{
    return &cloudRecords().events;
}

const KDravoIpcLoginCache *DravoIpcLoginCache()
{
    return &cloudRecords().login;
}

const KDravoIpcLoginCache *DravoIpcLastLoginCache()
{
    return &cloudRecords().lastLogin;
}

const KCompanyInfoCache *DravoIpcCompanyCache()
{
    return &cloudRecords().company;
}

const KRpcResponse *DravoIpcResponseLoginInfo()
{
    return &cloudRecords().response;
}

QString DravoIpcAsynCall(const QString &method, const QStringList &args, QObject *receiver, const QString &slot)
{
    return started().call(method, args, receiver, slot);
}

QString DravoIpcAsynCallEx(const QString &method, const QGenericArgument &arg, QObject *receiver, const QString &slot)
{
    return started().callEx(method, arg, receiver, slot);
}

bool DravoIpcCancelCall(const QString &callId)
{
    return session() && session()->cancel(callId);
}

bool DravoIpcCheckDravoRunning()
{
    return started().isClientRunning();
}

void DravoIpcStartDravoProcess(const QString &args)
{
    started().startClient(args);
}

bool DravoIpcCheckAutoLogin()
{
    // The local client logs in only when asked to; an account that it has is already logged in.
    return cloudRecords().login.isLogined;
}

bool DravoIpcIsNeedAutoLogin()
{
    // The local client remembers no password, so there is nothing to log in with automatically.
    return false;
}

bool DravoIpcCheckDravoLogined()
{
    return cloudRecords().login.isLogined;
}
