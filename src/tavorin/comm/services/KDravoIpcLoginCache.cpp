#include "KDravoIpcLoginCache.h"

QVariantMap KDravoIpcLoginCache::buildLoginInfoMap() const
{
    return {
        {"isLogined", isLogined},
        {"userID", userID},
        {"userName", userName},
        {"loginType", loginType},
        {"cookie", cookie},
        {"email", email},
        {"phoneNumber", phoneNumber},
        {"status", status},
        {"firstName", firstName},
        {"lastName", lastName},
        {"country", country},
        {"province", province},
        {"city", city},
        {"address", address},
        {"postal", postal},
        {"role", role},
        {"companyID", companyID},
        {"regtime", regtime},
        {"roamingMode", roamingMode},
        {"qpxKey", qpxKey},
        {"cachePath", cachePath},
        {"syncFileRootPath", syncFileRootPath},
        {"localSyncFolderPathList", localSyncFolderPathList},
        {"settingRootPath", settingRootPath},
        {"userInfo", userInfo},
        {"token", token},
        {"encryptQpxSid", encryptQpxSid},
        {"thumbnail", thumbnail},
        {"isCompanyAccount", isCompanyAccount},
        {"isPlusVerCompanyAccount", isPlusVerCompanyAccount},
        {"isDocumentRoaming", isDocumentRoaming},
        {"dravoUrl", dravoUrl},
        {"vipUrl", vipUrl},
        {"qpxHomeUrl", qpxHomeUrl},
        {"dravoLanguages", dravoLanguages},
    };
}

bool KDravoIpcLoginCache::operator==(const KDravoIpcLoginCache &other) const
{
    KDravoIpcLoginCache aligned = other;
    aligned.settingRootPath = settingRootPath;
    return buildLoginInfoMap() == aligned.buildLoginInfoMap();
}
