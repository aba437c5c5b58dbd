#include "AppCatalogue.h"

#include <tavorin/app/KAppObj.h>
#include <tavorin/app/windows/KAppLoadFailedWindow.h>
#include <tavorin/app/windows/KAppLoadingWindow.h>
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
        follow(app);
    }
    Q_EMIT loadFinished();
}

void AppCatalogue::follow(KAppObj *app)
{
    // An app that reports progress is downloading: the window shows the rest of it, and closes at its end.
    connect(app, &KAppObj::loadProgress, this, [this, app](double fraction) {
        if (m_loadingWindows.value(app))
            return;
        auto *window = new KAppLoadingWindow(nullptr, app);
        m_loadingWindows.insert(app, window);
        // It hears of the reports after this one.
        QMetaObject::invokeMethod(window, "onProgressUpdate", Q_ARG(double, fraction));
    });
    connect(app, &KAppObj::loadFailed, this,
            [app] { (new KAppLoadFailedWindow(nullptr, app->getStringProp("name")))->show(); });
}

void AppCatalogue::term()
{
    for (KAppObj *app : std::as_const(m_apps))
        app->cancelLoad();
}

#include "moc_AppCatalogue.cpp"
