#pragma once

#include <support/Test.h>

#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/settings/InfoCollect.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavorin::test {

inline void setConsent(bool consents)
{
    zrt::infocollect::setEnabled(consents, zrt::infocollect::GlobalConsent);
}

inline QString usageFolder()
{
    return zrt::dirs::fennickHome() + "/qpx/usagestat";
}

/// The records that have not yet gone into a batch.
inline QJsonArray spooledRecords(const QString &folder = usageFolder())
{
    const QByteArray lines = readTree(folder).value("records.jsonl").trimmed();
    return QJsonDocument::fromJson('[' + lines.split('\n').join(',') + ']').array();
}

/// One member of each record; `path` leads through objects, as in "header/userId".
inline std::vector<std::string> column(const QJsonArray &records, const QString &path)
{
    std::vector<std::string> texts;
    for (QJsonValue value : records) {
        for (const QString &name : path.split(u'/'))
            value = value.toObject().value(name);
        const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        texts.push_back(value.toString(QString::fromUtf8(json.mid(1).chopped(1))).toStdString());
    }
    return texts;
}

} // namespace tavorin::test
