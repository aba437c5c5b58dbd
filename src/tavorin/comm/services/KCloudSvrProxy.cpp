#include "KCloudSvrProxy.h"

namespace {

QVariantMap buildLoginInfoMap(const KDravoIpcLoginCache &login)
{
    return {
        {"isLogined", login.isLogined},
        {"userID", login.userID},
        {"userName", login.userName},
        {"loginType", login.loginType},
        {"cookie", login.cookie},
        {"email", login.email},
        {"phoneNumber", login.phoneNumber},
        {"status", login.status},
        {"firstName", login.firstName},
        {"lastName", login.lastName},
        {"country", login.country},
        {"province", login.province},
        {"city", login.city},
        {"address", login.address},
        {"postal", login.postal},
        {"role", login.role},
        {"companyID", login.companyID},
        {"regtime", login.regtime},
        {"roamingMode", login.roamingMode},
        {"qpxKey", login.qpxKey},
        {"cachePath", login.cachePath},
        {"syncFileRootPath", login.syncFileRootPath},
        {"localSyncFolderPathList", login.localSyncFolderPathList},
        {"settingRootPath", login.settingRootPath},
        {"userInfo", login.userInfo},
        {"token", login.token},
        {"encryptQpxSid", login.encryptQpxSid},
        {"thumbnail", login.thumbnail},
        {"isCompanyAccount", login.isCompanyAccount},
        {"isPlusVerCompanyAccount", login.isPlusVerCompanyAccount},
        {"isDocumentRoaming", login.isDocumentRoaming},
        {"dravoUrl", login.dravoUrl},
        {"vipUrl", login.vipUrl},
        {"qpxHomeUrl", login.qpxHomeUrl},
        {"dravoLanguages", login.dravoLanguages},
    };
}

} // namespace

KCloudSvrProxy::KCloudSvrProxy(QObject *parent)
    : QObject(parent)
{
}

QVariantMap KCloudSvrProxy::getLoginInfoMap()
{
    return buildLoginInfoMap(m_login);
}

QVariant KCloudSvrProxy::queryLoginInfo(const QString &key)
{
    return getLoginInfoMap().value(key);
}

void KCloudSvrProxy::getUserLoginInfo(KDravoIpcLoginCache *info)
{
    if (info)
        *info = m_login;
}

#include "moc_KCloudSvrProxy.cpp"
