#pragma once

#include <QStringList>

class QJsonObject;

/// What the flow server is told about a package, in queries and in reports.
struct KPluginFlowInfo
{
    /// An older version of the plug-in is installed.
    bool oldRes = false;
    QString clientSid;
    QStringList userTypes;
    QString resSize;
    QString resUrl;
    QString resName;
    QString resVer;
    /// The version that a difference package starts from.
    QString resDiffVer;
    QString resHost;
    QString resMode;
    /// "manual" or "auto".
    QString flowType;
    /// Carried, but never sent.
    QString customDistSrc;

    /// The body of a query, which a report adds to.
    [[nodiscard]] QJsonObject toJson() const;
    /// Names the package in the log.
    [[nodiscard]] QString key() const;
};
