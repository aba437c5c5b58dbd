#include "KDravoIpcHelper.h"

#include <tavorin/platform/Module.h>

#include <QThreadPool>

namespace tavorin {

void KDravoIpcHelper::kipcBroadcast(const QString &text)
{
    QThreadPool::globalInstance()->start([text = text.toStdU16String()] {
        HostInterface *host = nullptr;
        if (const auto getHostInterface = platform::Module::host().resolve<void(HostInterface **)>("GetHostInterface"))
            getHostInterface(&host);
        if (host)
            host->operations->broadcast(host, text.c_str());
    });
}

} // namespace tavorin
