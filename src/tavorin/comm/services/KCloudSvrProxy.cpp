#include "KCloudSvrProxy.h"

KCloudSvrProxy::KCloudSvrProxy(QObject *parent)
    : QObject(parent)
{
}

void KCloudSvrProxy::getUserLoginInfo(KDravoIpcLoginCache *info)
{
    if (info)
        *info = m_login;
}

#include "moc_KCloudSvrProxy.cpp"
