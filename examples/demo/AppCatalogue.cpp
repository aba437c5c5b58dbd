#include "AppCatalogue.h"

#include <tavorin/app/KAppObj.h>
#include <tavorin/platform/Files.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void AppCatalogue::init()
{
    const QByteArray text = tavorin::platform::readFile(":/demo/apps.json").value_or(QByteArray());
    const QJsonArray descriptions = QJsonDocument::fromJson(text).array();
    for (const QJsonValue &description : descriptions) {
        auto *app = new KAppObj(this, {}, description.toObject());
        m_apps.insert(app->id(), app);
    }
    Q_EMIT loadFinished();
}

void AppCatalogue::term()
{
    for (KAppObj *app : std::as_const(m_apps))
        app->cancelLoad();
}

#include "moc_AppCatalogue.cpp"
