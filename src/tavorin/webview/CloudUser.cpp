#include "CloudUser.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/comm/services/KCloudSvrProxy.h>
#include <tavorin/webview/CloudUser_p.h>

KCloudSvrProxy *tavorin::hostCloudService()
{
    KCoreApplication *application = KCoreApplication::instance();
    return application ? application->cloudService() : nullptr;
}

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
