#pragma once

#include <tavorin/comm/services/KDravoIpcLoginCache.h>

#include <QObject>
#include <QStringList>

// What the module "dravoipc" exports and KCloudSvrProxy calls, always on the GUI thread. The library does not link to
// these: it looks them up, and takes only a module that has them all. The records stay the module's.

QT_WARNING_PUSH
// C linkage only keeps the names plain; both sides are C++.
QT_WARNING_DISABLE_CLANG("-Wreturn-type-c-linkage")

extern "C" {

Q_DECL_EXPORT void DravoIpcInit();
Q_DECL_EXPORT void DravoIpcFree();

/// Has the signals `LoginStatusChange()` and `signal_notify(const QString &)`.
Q_DECL_EXPORT QObject *DravoIpcEventObject();

Q_DECL_EXPORT const KDravoIpcLoginCache *DravoIpcLoginCache();
Q_DECL_EXPORT const KDravoIpcLoginCache *DravoIpcLastLoginCache();
Q_DECL_EXPORT const KCompanyInfoCache *DravoIpcCompanyCache();
Q_DECL_EXPORT const KRpcResponse *DravoIpcResponseLoginInfo();

/// These answer the id of the call. Its result goes to the receiver's slot of that name, if there is a receiver.
Q_DECL_EXPORT QString DravoIpcAsynCall(const QString &method, const QStringList &args, QObject *receiver,
                                       const QString &slot);
Q_DECL_EXPORT QString DravoIpcAsynCallEx(const QString &method, const QGenericArgument &arg, QObject *receiver,
                                         const QString &slot);
Q_DECL_EXPORT bool DravoIpcCancelCall(const QString &callId);

Q_DECL_EXPORT bool DravoIpcCheckDravoRunning();
/// `args` is a command line without the program; no shell may see it.
Q_DECL_EXPORT void DravoIpcStartDravoProcess(const QString &args);

Q_DECL_EXPORT bool DravoIpcCheckAutoLogin();
Q_DECL_EXPORT bool DravoIpcIsNeedAutoLogin();
Q_DECL_EXPORT bool DravoIpcCheckDravoLogined();

} // extern "C"

QT_WARNING_POP
