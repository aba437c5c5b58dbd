#include "ServerInfo.h"

#include <tavorin/runtime/config/Product.h>

namespace zrt::serverinfo {

QString dynamicSvr()
{
    return product::serverUrl(QStringLiteral("DynamicServer"));
}

QString lexaSvr()
{
    return product::serverUrl(QStringLiteral("LexaServer"));
}

QString amazonSvr()
{
    return product::serverUrl(QStringLiteral("AmazonServer"));
}

QString guidSyncSvr()
{
    return product::serverUrl(QStringLiteral("GuidSyncServer"));
}

QString infoCollectSvr()
{
    return product::serverUrl(QStringLiteral("InfoCollectServer"));
}

QString updateSvr()
{
    return product::serverUrl(QStringLiteral("UpdateServer"));
}

QString updateSecSvr()
{
    return product::serverUrl(QStringLiteral("UpdateSecurityServer"));
}

QString customUpdateSvr()
{
    return product::serverUrl(QStringLiteral("CustomUpdateServer"));
}

QString supportSvr()
{
    return product::serverUrl(QStringLiteral("SupportServer"));
}

QString notifySvr()
{
    return product::serverUrl(QStringLiteral("NotifyServer"));
}

QString reinstallSvr()
{
    return product::serverUrl(QStringLiteral("ReinstallServer"));
}

QString autoNomInfoSvr()
{
    return product::serverUrl(QStringLiteral("AutoNomInfoSvr"));
}

} // namespace zrt::serverinfo
