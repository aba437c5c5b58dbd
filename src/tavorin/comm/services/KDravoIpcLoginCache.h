#pragma once

#include <QString>
#include <QStringList>

/// What the cloud service tells about the account that is logged in.
struct KDravoIpcLoginCache
{
    bool isLogined = false;
    QString userID;
    QString userName;
    QString loginType;
    QString cookie;
    QString email;
    QString phoneNumber;
    QString status;
    QString firstName;
    QString lastName;
    QString country;
    QString province;
    QString city;
    QString address;
    QString postal;
    QStringList role;
    QString companyID;
    QString regtime;
    QString roamingMode;
    QString qpxKey;
    /// This and the next two name the local folders in which the service keeps cloud documents.
    QString cachePath;
    QString syncFileRootPath;
    QStringList localSyncFolderPathList;
    QString settingRootPath;
    QString userInfo;
    QString token;
    QString encryptQpxSid;
    QString thumbnail;
    bool isCompanyAccount = false;
    bool isPlusVerCompanyAccount = false;
    bool isDocumentRoaming = false;
    QString dravoUrl;
    QString vipUrl;
    QString qpxHomeUrl;
    QStringList dravoLanguages;
};
