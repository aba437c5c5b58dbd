#include "CloudUser.h"

#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/runtime/HostCloudService_p.h>

bool userLogined()
{
    KCloudSvrProxy *cloud = tavorin::hostCloudService();
    return cloud && cloud->isLogined();
}

QString getUserId()
{
    KDravoIpcLoginCache login;
    if (KCloudSvrProxy *cloud = tavorin::hostCloudService())
        cloud->getUserLoginInfo(&login);
    return login.qpxKey;
}
