#include "ManagerFixture.h"

#include <diag/usage/Records.h>

#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>

namespace tavorin::test {
namespace {

TAVORIN_TEST_ROLE(listPlugins)
{
    TestApplication application(arguments.value(0, "qpx"));
    application.setProperty("kpluginmanager_init_prefer_online", true);
    const KPluginManager *manager = loadedManager();

    QStringList plugins;
    for (int index = 0; index < manager->count(); ++index) {
        const KPlugin *plugin = manager->getPluginByIdx(index);
        plugins << plugin->getProp("name").toString() + ' ' + plugin->getProp("version").toString();
    }
    say(plugins.join(','));
    TestApplication::runAndQuit();
    return 0;
}

} // namespace

ManagerFixture::ManagerFixture()
{
    setConsent(true);
}

QByteArray ManagerFixture::pluginsOfAnotherProcess(const QString &application)
{
    const ProcessResult result = runRole("listPlugins", {application});
    EXPECT_EQ(result.exitCode, 0);
    return result.output.trimmed();
}

QStringList ManagerFixture::takeReports()
{
    const QJsonArray records = spooledRecords();
    QStringList failures;
    for (; m_reportsTaken < records.size(); ++m_reportsTaken) {
        const QJsonValue values = records.at(m_reportsTaken)["values"];
        if (const QString type = values["infotype"].toString(); type == "0" || type == "1")
            failures << type + '/' + values["errorcode"].toString();
    }
    return failures;
}

ListAttributes ManagerFixture::publishModule(const QString &name, const QString &version, const QString &module)
{
    m_publisher.publishPackage(name, version, {{module + ".so", sampleModule()}});
    return m_publisher.entry(name, version);
}

KPluginManager *startManager()
{
    KCoreApplication::instance()->getThreadTiming()->notifyThreadTiming();
    return KCoreApplication::getPluginMgr();
}

KPluginManager *loadedManager()
{
    KPluginManager *manager = startManager();
    EXPECT_TRUE(waitFor([manager] { return manager->isLoadFinished(); }));
    return manager;
}

QByteArray sampleModule()
{
    return readFile(buildPath("tests/plugin/manager/manager_sample.so"));
}

QString listsPath(const QString &relative)
{
    return zrt::addonsRootPath(zrt::AddonsSuiteLists, /*create=*/false) + '/' + relative;
}

} // namespace tavorin::test
