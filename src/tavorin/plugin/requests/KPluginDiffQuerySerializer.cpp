#include "KPluginDiffQuerySerializer_p.h"

#include <tavorin/plugin/KPluginVersion_p.h>
#include <tavorin/plugin/PluginLog_p.h>
#include <tavorin/runtime/config/Info.h>
#include <tavorin/runtime/config/Product.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace tavorin;

namespace KPluginDiffQuerySerializer {
namespace {

bool isAbout(const QVariantMap &entry, const KPluginDiffQueryer &queryer)
{
    return queryer.name().compare(entry.value("name").toString(), Qt::CaseInsensitive) == 0
        && KPluginVersion(queryer.version()) == KPluginVersion(entry.value("version").toString());
}

} // namespace

QByteArray pack(const QList<KPluginDiffQueryer *> &batch)
{
    QJsonArray queries;
    for (const KPluginDiffQueryer *queryer : batch) {
        if (queryer->missed().isEmpty())
            continue;
        queries.append(QJsonObject{
            {"manual", int(queryer->isManual())},
            {"name", queryer->name()},
            {"version", queryer->version()},
            {"missed", QJsonArray::fromStringList(queryer->missed())},
        });
    }
    const QJsonObject body{
        {"qpxver", zrt::info::version()},
        {"distsrc", zrt::product::distribNumber()},
        {"query", queries},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

QVariantMap unpack(const QByteArray &answer)
{
    const QJsonDocument document = QJsonDocument::fromJson(answer);
    if (document.isNull())
        pluginlog::error("KPluginDiffQuerySerializer::unpack:469: failed unpack: %1", QString::fromUtf8(answer));
    return document.object().toVariantMap();
}

QHash<KPluginDiffQueryer *, QVariantMap> parse(const QVariantMap &answer, const QList<KPluginDiffQueryer *> &batch)
{
    if (answer.value("success").toUInt() == 0) {
        pluginlog::error("KPluginDiffQueryManager::parse:201: server returned error, code: %1",
                         answer.value("code").toString());
        return {};
    }

    QHash<KPluginDiffQueryer *, QVariantMap> entries;
    const QString root = answer.value("root").toString();
    for (const QVariant &element : answer.value("data").toList()) {
        QVariantMap entry = element.toMap();
        const auto asker = std::find_if(batch.rbegin(), batch.rend(),
                                        [&entry](const auto *queryer) { return isAbout(entry, *queryer); });
        if (asker == batch.rend())
            continue;
        if (!root.isEmpty())
            entry.insert("root", root);
        entries.insert(*asker, entry);
    }
    return entries;
}

} // namespace KPluginDiffQuerySerializer
