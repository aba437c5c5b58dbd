#include "Catalogue.h"

#include <support/Test.h>

#include <tavorin/app/KAppMgr.h>
#include <tavorin/app/KCoreApplication.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace tavorin::test {

Catalogue::Catalogue()
{
    KAppMgr::getInstance()->registerAppMgrImpl(this);
}

KAppObj *Catalogue::add(const QString &id, const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson('{' + json + '}');
    EXPECT_TRUE(document.isObject()) << json.constData();
    QJsonObject description = document.object();
    if (!description.contains("type"))
        description.insert("type", "pluginApp");
    return m_apps[id] = new KAppObj(this, id, description);
}

KAppObj *Catalogue::addSample(const QString &id, bool standalone)
{
    const QString json = R"("name": "%1 app", "version": "2.5", "description": "Takes notes", "params": "/mode=full",
        "pluginName": "sample", "dependPlugins": ["appentryhost"], "extendInfo": {"isEntryPointStandalone": %2})";
    return add(id, json.arg(id, QVariant(standalone).toString()).toUtf8());
}

void publishSampleApp(Publisher &publisher)
{
    publisher.publishPackage("appentryhost", kSampleVersion, readTree(buildPath("stage/plugins/appentryhost")));
    publisher.publishPackage("sample", kSampleVersion,
                             {{"sample.so", readFile(buildPath("tests/support/apps/sample_app.so"))}});
    publisher.publishList(1,
                          {publisher.entry("appentryhost", kSampleVersion),
                           publisher.entry("sample", kSampleVersion, {{"desc", "A sample"}})});
}

bool startPluginManager()
{
    KCoreApplication::instance()->getThreadTiming()->notifyThreadTiming();
    return waitFor([] { return KPluginManager::getInstance()->loaded(); });
}

QVariantList sampleAppRuns()
{
    return qApp->property("sampleAppRuns").toList();
}

} // namespace tavorin::test
