#include "HostCloudService_p.h"

#include <tavorin/app/KCoreApplication.h>

#include <QThread>

KCloudSvrProxy *tavorin::hostCloudService()
{
    KCoreApplication *const application = KCoreApplication::instance();
    return application && application->thread() == QThread::currentThread() ? application->cloudService() : nullptr;
}
