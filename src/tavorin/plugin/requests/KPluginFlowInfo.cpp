#include "KPluginFlowInfo_p.h"

#include <tavorin/diag/usage/KDcInfoCDetail.h>

#include <QJsonObject>

QJsonObject KPluginFlowInfo::toJson() const
{
    QJsonObject body{
        {"app_name", "qpx_plugin"},
        {"flow_type", flowType},
        {"user_type", userTypes.join(',')},
        {"old_res", QString::number(oldRes)},
        {"client_ver", KDcInfoCDetail::getVersion()},
        {"client_dist", KDcInfoCDetail::getMC()},
        {"client_sid", clientSid},
        {"res_name", resName},
        {"res_ver", resVer},
        {"res_host", resHost},
        {"res_mode", resMode},
        {"res_url", resUrl},
    };
    if (!resSize.isEmpty())
        body.insert("res_size", resSize);
    if (!resDiffVer.isEmpty())
        body.insert("res_diffver", resDiffVer);
    return body;
}

QString KPluginFlowInfo::key() const
{
    return resName + '_' + resVer;
}
