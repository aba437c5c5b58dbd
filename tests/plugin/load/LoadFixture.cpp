#include "LoadFixture.h"

#include <diag/usage/Records.h>

#include <tavorin/platform/NamedLock.h>
#include <tavorin/plugin/KPluginsSettings.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>

#include <QDomDocument>
#include <QSocketNotifier>

namespace tavorin::test {
namespace {

QStringList toArguments(const ListAttributes &entry)
{
    QStringList arguments;
    for (auto attribute = entry.begin(); attribute != entry.end(); ++attribute)
        arguments << attribute.key() + u'=' + attribute.value();
    return arguments;
}

TAVORIN_TEST_ROLE(loadPlugin)
{
    const TestApplication application;
    Plugin plugin(LoadingProcess::entryOf(arguments));
    QObject::connect(&plugin, &KPlugin::loadSuccess, [] { say("success"); });
    QObject::connect(&plugin, &KPlugin::loadFailed, [] { say("failed"); });
    plugin.load();

    const QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

} // namespace

FileTree filesOf(const QString &version)
{
    constexpr int kModuleSize = 20'000;
    return {{"notes.so", randomBytes(kModuleSize) + version.toLatin1()},
            {"data/same.txt", "the same in every version"},
            {"data/deep/version.txt", version.toLatin1()},
            {"only-" + version + ".txt", "new"}};
}

FileTree contentOf(const QString &folder)
{
    FileTree files = readTree(folder);
    files.remove("__attr.plg");
    files.remove("download.7z");
    return files;
}

Attribute recordOf(const ListAttributes &entry)
{
    QDomDocument document;
    QDomElement element = document.createElement("plugin");
    for (auto attribute = entry.begin(); attribute != entry.end(); ++attribute)
        element.setAttribute(attribute.key(), attribute.value());

    Attribute record = pluginListDefaults(element);
    parsePluginAttrElement(element, record);
    return record;
}

Plugin::Plugin(const ListAttributes &entry, bool allowFallback)
    : Plugin(entry, allowFallback, std::make_unique<QThreadPool>())
{
}

Plugin::Plugin(const ListAttributes &entry, bool allowFallback, std::unique_ptr<QThreadPool> pool)
    : KPlugin(recordOf(entry), pool.get(), allowFallback)
    , m_pool(std::move(pool))
{
    m_pool->setMaxThreadCount(1);
    connect(this, &KPlugin::loadSuccess, [this] { heard << "success"; });
    connect(this, &KPlugin::loadFailed, [this] { heard << "failed"; });
    connect(this, &KPlugin::loadCanceled, [this] { heard << "canceled"; });
}

KPlugin::State Plugin::answer()
{
    EXPECT_TRUE(waitFor([this] { return state() != Loading; }));
    return state();
}

KPlugin::State Plugin::loadAndWait(unsigned int options, unsigned int loadFlags)
{
    load(options, loadFlags);
    return answer();
}

bool Plugin::isLocked() const
{
    const QString stem = getProp("name").toString() + u'_' + getProp("version").toString();
    return platform::NamedLock::isHeld(QString(stem + ".lock"))
        || platform::NamedLock::isHeld(QString(stem + "_download.lock"));
}

void Plugin::settle()
{
    EXPECT_TRUE(waitFor([this] { return !isLocked(); }));
}

LoadingProcess::LoadingProcess(const ListAttributes &entry, const char *role)
    : ChildProcess(Role{role}, toArguments(entry))
{
}

ListAttributes LoadingProcess::entryOf(const QStringList &arguments)
{
    ListAttributes entry;
    for (const QString &argument : arguments)
        entry.insert(argument.section(u'=', 0, 0), argument.section(u'=', 1));
    return entry;
}

LoadFixture::LoadFixture()
{
    setConsent(true);
    KPluginsSettings settings;
    settings.setValue("kpluginmgr/psr", 1);
    settings.setValue("kpluginmgr/diffup/rtsr", 1);
}

ListAttributes LoadFixture::publish(const QString &version, const ListAttributes &more, const QString &name)
{
    m_publisher.publishPackage(name, version, filesOf(version));
    return m_publisher.entry(name, version, more);
}

QString LoadFixture::install(const QString &version, const QString &name)
{
    Plugin plugin(publish(version, {}, name));
    EXPECT_EQ(plugin.loadAndWait(), KPlugin::Loaded);
    takeReports();
    return plugin.localPath();
}

QByteArrayList LoadFixture::takeReports()
{
    const QJsonArray records = spooledRecords();
    QByteArrayList reports;
    for (; m_reportsTaken < records.size(); ++m_reportsTaken) {
        const QJsonValue values = records.at(m_reportsTaken)["values"];
        const auto text = [&](const QString &key) { return values[key].toString().toUtf8(); };
        if (values["infotype"].isString())
            reports << text("infotype") + '/' + text("errorcode");
        else if (values["tried"].isString())
            reports << "tried " + text("tried");
    }
    return reports;
}

} // namespace tavorin::test
