#pragma once

#include <tavorin/Export.h>

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>

/// What the cloud service tells about the account that is logged in.
struct TAVORIN_EXPORT KDravoIpcLoginCache
{
    /// Each field under its name.
    [[nodiscard]] QVariantMap buildLoginInfoMap() const;
    /// Every field counts except `settingRootPath`.
    [[nodiscard]] bool operator==(const KDravoIpcLoginCache &other) const;

    /// The fields of the record, under the names that the service gives them; empty or false where it tells nothing.
    ///@{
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
    /// The session key, a secret.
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
    ///@}
};

/// What the cloud service tells about the account's company. The library only hands it on.
struct KCompanyInfoCache
{
    /// The number of fields that the service sends.
    static constexpr std::size_t kFieldCount = 12;

    /// The fields, in the service's order.
    std::array<QString, kFieldCount> fields;
};

/// An answer of the cloud service. The library only hands it on.
struct KRpcResponse
{
    /// The answer's values by name.
    QVariantMap values;
};
