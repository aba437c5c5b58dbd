#include "ManagerFixture.h"

#include <tavorin/platform/Module.h>
#include <tavorin/plugin/KPluginLoader.h>
#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/plugin/PluginResolver.h>

#include <QSignalSpy>

#include <algorithm>

namespace tavorin::test {
namespace {

using Loader = ManagerFixture;

/// A loader that notes its answers.
class Probe : public KPluginLoader
{
public:
    explicit Probe(const QString &plugin, const QStringList &depends = {}, const QString &module = "module")
        : KPluginLoader(nullptr, plugin, module)
    {
        setDependPlugin(depends);
        connect(this, &KPluginLoader::pluginLoadSuccess, [this] { answers << true; });
        connect(this, &KPluginLoader::pluginLoadFailed, [this] { answers << false; });
    }

    bool loadAndWait()
    {
        answers.clear();
        load(Manual);
        EXPECT_TRUE(waitFor([this] { return !answers.isEmpty(); }));
        EXPECT_EQ(answers.size(), 1);
        return answers.value(0);
    }

    QVector<bool> answers;
};

TAVORIN_TEST_ROLE(findNotes)
{
    const TestApplication application;
    QString folder;
    EXPECT_TRUE(zrt::hasPlugin("notes", folder));
    Probe loader("notes");
    EXPECT_TRUE(loader.checkIsCanLoadInLocal());
    EXPECT_EQ(loader.pluginFullPath(), folder + "/module.so");

    KPluginManager *manager = startManager();
    EXPECT_TRUE(manager->loaded());
    say(manager->getPluginPath("notes", /*localFirst=*/true));
    return 0;
}

TEST_F(Loader, InstallsFromAnEmptyHomeAndTheNextProcessNeedsNoServer)
{
    m_publisher.publishList(1, {publishModule("notes", "1.0.0.1"), publishModule("base", "2.0.0.0")});
    writeFile(installationPath("addons/shipped/file"), "content");
    Probe loader("notes", {"base", "shipped"});
    const QSignalSpy progress(&loader, &KPluginLoader::loadProgress);
    startManager();

    ASSERT_TRUE(loader.loadAndWait());

    const QString folder = pluginVersionFolder("notes", "1.0.0.1");
    EXPECT_EQ(loader.pluginFullPath(), folder + "/module.so");
    const auto module = platform::Module::load(loader.pluginFullPath());
    ASSERT_TRUE(module);
    QObject parent;
    module->resolve<IKSearchEngine *(QObject *)>("CreateKTamlofindHelper")(&parent);
    EXPECT_EQ(parent.children().size(), 1);

    QStringList paths;
    for (const LoopbackServer::Request &request : server().requests("/addons/"))
        paths << request.path;
    EXPECT_EQ(paths,
              (QStringList{Publisher::indexPath(), Publisher::listPath(1), Publisher::packagePath("base", "2.0.0.0"),
                           Publisher::packagePath("notes", "1.0.0.1")}));
    QVector<double> fractions;
    for (const QVariantList &arguments : progress)
        fractions << arguments.first().toDouble();
    // "base" fills the second of three stretches: the shipped plug-in after it counts, though nothing is fetched.
    EXPECT_THAT(fractions, testing::Contains(testing::DoubleEq(2.0 / 3)));
    EXPECT_THAT(fractions, testing::Each(testing::Ge(1.0 / 3)));
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    ASSERT_FALSE(fractions.isEmpty());
    EXPECT_DOUBLE_EQ(fractions.last(), 1.0);
    EXPECT_TRUE(KPluginManager::getInstance()->getPlugin("base")->getProp("touchByManual").toBool());

    server().stop();
    const ProcessResult restarted = runRole("findNotes");
    EXPECT_EQ(restarted.exitCode, 0);
    EXPECT_EQ(QString::fromUtf8(restarted.output.trimmed()), folder);
}

TEST_F(Loader, FailsWithADependencyAndCanTryAgain)
{
    m_publisher.publishList(1, {publishModule("notes", "1.0.0.1"), m_publisher.entry("base", "1.0.0.1")});
    loadedManager();
    EXPECT_FALSE(Probe("notes", {"unknown"}).loadAndWait());
    EXPECT_FALSE(Probe("notes", {".."}).loadAndWait());
    Probe loader("notes", {"base"});
    EXPECT_FALSE(loader.loadAndWait());
    EXPECT_EQ(server().count("notes_"), 0);
    EXPECT_TRUE(loader.isPluginConfiged());
    EXPECT_FALSE(loader.checkIsCanLoadInLocal());

    publishModule("base", "1.0.0.1");
    EXPECT_TRUE(loader.loadAndWait());
    loader.load(KPluginLoader::Automatic);
    EXPECT_EQ(loader.answers, (QVector{true, true}));
}

TEST_F(Loader, ACancelledLoadDoesNotGoOn)
{
    m_publisher.publishList(1, {publishModule("notes", "1.0.0.1"), publishModule("base", "1.0.0.1")});
    server().stall(".7z");
    const KPluginManager *manager = startManager();
    Probe loader("notes", {"base"});
    loader.load(KPluginLoader::Automatic);
    ASSERT_TRUE(waitFor([&] { return server().count("base_") == 1; }));
    EXPECT_TRUE(loader.isLoading());

    loader.cancel();
    server().heal();

    EXPECT_TRUE(waitFor([manager] { return manager->getPlugin("base")->state() == KPlugin::Loaded; }));
    EXPECT_FALSE(loader.isLoading());
    EXPECT_EQ(manager->getPlugin("notes")->state(), KPlugin::Idle);
    EXPECT_TRUE(loader.answers.isEmpty());
}

TEST_F(Loader, AnOfflineManagerOffersTheShippedModules)
{
    m_application.setProperty("kpluginmanager_init_force_offline", true);
    const QString module = writeFile(installationPath("addons/notes/notes.so"), "content");
    startManager();

    Probe unnamed("notes", {}, "");
    EXPECT_TRUE(unnamed.loadAndWait());
    EXPECT_EQ(unnamed.pluginFullPath(), module);
    EXPECT_FALSE(Probe("notes").loadAndWait());
    EXPECT_FALSE(Probe("notes").isPluginConfiged());

    TestApplication::runAndQuit();
    EXPECT_FALSE(unnamed.loadAndWait());
}

} // namespace
} // namespace tavorin::test
