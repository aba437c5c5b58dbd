#include "ManagerFixture.h"

#include <support/LogCapture.h>
#include <support/plugins/StoredList.h>

#include <tavorin/platform/Module.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/plugin/KPluginUpgradeManager.h>
#include <tavorin/plugin/PluginNames_p.h>

#include <QSignalSpy>

namespace tavorin::test {
namespace {

class Manager : public ManagerFixture
{
protected:
    /// A list without a number fits the absent index.
    void storeList(const QVector<ListAttributes> &entries, const ListAttributes &root = {})
    {
        writeFile(listsPath("qpx/plugin.plg"), storedList(m_publisher.listText(0, entries, root)));
    }

    void shipRunner(const QByteArray &signedContent)
    {
        const QString path = writeFile(installationPath("addons/pluginrunhost/pluginrunhost.so"), sampleModule());
        writeFile(path + ".p7s", m_publisher.moduleSignature(signedContent));
    }
};

QString versionOf(const KPlugin *plugin)
{
    return plugin ? plugin->getProp("version").toString() : QString();
}

TEST_F(Manager, WaitsForTheEndOfTheStartUpAndEndsWithTheApplication)
{
    m_application.setProperty("kpluginmanager_init_force_offline", false);
    storeList({m_publisher.entry("notes", "1")});
    KPluginManager *manager = KPluginManager::getInstance();
    const QSignalSpy finished(manager, &KPluginManager::loadFinished);
    QSignalSpy reloaded(manager->getPluginUpgradeManager(), &KPluginUpgradeManager::reloadFinished);
    manager->getPluginUpgradeManager()->reload();
    EXPECT_FALSE(manager->isInited());

    EXPECT_EQ(startManager(), manager);
    EXPECT_TRUE(manager->isLoadFinished());
    EXPECT_TRUE(waitFor([&] { return reloaded.size() == 1; }));
    EXPECT_FALSE(manager->loaded());
    EXPECT_EQ(manager->getPluginPath("notes", true), installationPath("addons/notes"));

    TestApplication::runAndQuit();
    manager->loadEx();
    EXPECT_EQ(KPluginManager::getInstance(), nullptr);
    EXPECT_EQ(m_application.createSearchEngine(nullptr), nullptr);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(server().count(), 0);
}

TEST_F(Manager, GoesOnlineOnlyInProductsThatAllowIt)
{
    m_publisher.publishList(1, {m_publisher.entry("notes", "1")});
    struct Step
    {
        QString key;
        QVariant value;
        bool online;
    };
    const Step steps[] = {
        {"Product/VersionID", 2, false},
        {"Support/IntranetPluginsVersion", true, true},
        {"Support/PluginsPlatform", false, false},
    };
    for (const auto &[key, value, online] : steps) {
        setProductValue(key, value);
        EXPECT_EQ(pluginsOfAnotherProcess(), online ? "notes 1" : "") << key;
    }
    EXPECT_EQ(server().count("index.ini"), 1);
}

TEST_F(Manager, TakesTheFirstAcceptedEntryOfEachName)
{
    storeList({m_publisher.entry("b", "1", {{"host", "vcs"}}), m_publisher.entry("b", "2"), m_publisher.entry("b", "3"),
               m_publisher.entry("a", "1", {{"desc", "own"}}), m_publisher.entry("../c", "1"),
               m_publisher.entry("d", "1/../../x.2")},
              {{"desc", "default"}});
    const KPluginManager *manager = startManager();

    EXPECT_TRUE(manager->loaded() && manager->isLoadFinished());
    ASSERT_EQ(manager->count(), 2);
    EXPECT_EQ(manager->getPluginByIdx(0)->getProp("desc"), "own");
    EXPECT_EQ(manager->getPluginByIdx(1)->getProp("desc"), "default");
    EXPECT_EQ(versionOf(manager->getPlugin("b")), "2");
    EXPECT_EQ(manager->getPluginByIdx(-1), nullptr);
    EXPECT_EQ(manager->getPluginByIdx(2), nullptr);
}

TEST_F(Manager, TheRootGivesDefaultsUnderItsOwnSpellingsButNeverTheIdentity)
{
    // "include_dictNum" and "has_dynamic_url" are the root's names of two entry fields; "host" and "name" always come
    // from the entry itself, even when it lacks them.
    storeList({m_publisher.entry("inherits", "1"), m_publisher.entry("overrides", "1", {{"include_dictnum", ""}})},
              {{"include_dictNum", "elsewhere"}, {"has_dynamic_url", "true"}, {"host", "vcs"}, {"name", "inherits"}});
    writeFile(zrt::addonsRootPath(zrt::AddonsData, false) + "/overrides.ini", "[plugin]\ncustomDistSrc=7\n");
    const KPluginManager *manager = startManager();

    ASSERT_TRUE(manager->loaded());
    ASSERT_EQ(manager->count(), 1);
    const KPlugin *plugin = manager->getPlugin("overrides");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getProp("customDistSrc"), "7");
}

TEST_F(Manager, AFolderIsAnsweredAtOnceWhileThePluginIsFetchedInTheBackground)
{
    m_publisher.publishList(1, {publishModule("sheets", "1.0.0.1")});
    KPluginManager *manager = loadedManager();
    const KPlugin *plugin = manager->getPlugin("sheets");
    ASSERT_NE(plugin, nullptr);

    EXPECT_EQ(manager->getPluginPath("sheets", true), installationPath("addons/sheets"));
    EXPECT_EQ(plugin->state(), KPlugin::Loading);
    ASSERT_TRUE(waitFor([plugin] { return plugin->state() == KPlugin::Loaded; }));
    EXPECT_EQ(manager->getPluginPath("sheets", true), pluginVersionFolder("sheets", "1.0.0.1"));
    EXPECT_EQ(server().count(Publisher::packagePath("sheets", "1.0.0.1")), 1);
}

TEST_F(Manager, IgnoresAListThatIsNotForThisInstallation)
{
    writeFile(listsPath("qpx/plugin.plg"), storedList("<plugins"));
    const KPluginManager *manager = startManager();
    EXPECT_TRUE(manager->isLoadFinished());
    EXPECT_EQ(takeReports(), QStringList{"0/4"});

    const ListAttributes roots[] = {{{"version", "11.1.0.2"}}, {{"ver", "5"}}, {{"include_dictnum", "elsewhere"}}, {}};
    for (const ListAttributes &root : roots) {
        storeList({m_publisher.entry("notes", "1")}, root);
        manager->getPluginUpgradeManager()->reload();
        EXPECT_EQ(manager->loaded(), root.isEmpty()) << root.keys().join(' ');
    }
}

TEST_F(Manager, QueuesTheVersionsOfLaterListsAndKeepsTheRunningOne)
{
    platform::RegistrySettings(R"(HKEY_CURRENT_USER\Software\Fennick\Office\6.0\qpxcloudsvr)")
        .setValue("Application Settings/CheckUpdateIntervalSec", 1);
    m_publisher.publishList(1, {m_publisher.entry("notes", "1.0.0.1"), m_publisher.entry("same", "1")});
    const KPluginManager *manager = loadedManager();
    const KPluginUpgradeManager *upgrades = manager->getPluginUpgradeManager();
    const QSignalSpy queued(upgrades, &KPluginUpgradeManager::upgradePluginFinished);

    for (const int number : {2, 3}) {
        const QString version = "1.0.0." + QString::number(number);
        m_publisher.publishList(number, {publishModule("notes", version), m_publisher.entry("same", "1")});
        ASSERT_TRUE(waitFor([&] { return versionOf(upgrades->getUpgradedPlugin("notes")) == version; }));
    }

    EXPECT_EQ(queued, (QList<QVariantList>{{"notes", true}, {"notes", false}}));
    EXPECT_EQ(versionOf(manager->getPlugin("notes")), "1.0.0.1");
    KPlugin *newest = upgrades->getUpgradedPlugin("notes");
    newest->load();
    EXPECT_TRUE(waitFor([newest] { return newest->localPath().endsWith("notes_1.0.0.3"); }));
}

TEST_F(Manager, ReloadQueuesNothingWhileHotUpgradeIsOff)
{
    storeList({m_publisher.entry("notes", "1")});
    KPluginUpgradeManager *upgrades = startManager()->getPluginUpgradeManager();
    const QSignalSpy reloaded(upgrades, &KPluginUpgradeManager::reloadFinished);
    storeList({m_publisher.entry("notes", "2")});

    for (const bool disabled : {true, false}) {
        platform::RegistrySettings(kManagerKey).setValue("DisableHotUpgrade", disabled ? "1" : "0");
        upgrades->reload();
        EXPECT_EQ(versionOf(upgrades->getUpgradedPlugin("notes")), disabled ? QString() : QString("2"));
    }
    EXPECT_EQ(reloaded.size(), 2);
}

TEST_F(Manager, SetupPluginsReplaceListedOnesAndOutliveAReload)
{
    setProductValue("Product/SetupPluginsListQpx", "notes:dll,malformed");
    storeList({m_publisher.entry("notes", "1")});
    KPluginManager *manager = startManager();
    EXPECT_EQ(manager->count(), 1);
    KPlugin *first = manager->getPlugin("notes");
    ASSERT_TRUE(first && first->isSetupPlugin());
    EXPECT_EQ(first->load(), KPlugin::Loading);

    manager->getPluginUpgradeManager()->reload();

    EXPECT_EQ(first->state(), KPlugin::Idle);
    KPlugin *second = manager->getPlugin("notes");
    second->load();
    EXPECT_TRUE(waitFor([second] { return second->localPath() == installationPath("addons/notes"); }));
}

TEST_F(Manager, TheFirstListThatArrivesFillsTheMapBesideTheSetupPlugins)
{
    setProductValue("Product/SetupPluginsListQpx", "notes:dll");
    m_publisher.publishList(1, {m_publisher.entry("notes", "1"), publishModule("sheets", "1.0.0.1")});
    const KPluginManager *manager = loadedManager();

    ASSERT_EQ(manager->count(), 2);
    EXPECT_TRUE(manager->getPlugin("notes")->isSetupPlugin());
    EXPECT_EQ(versionOf(manager->getPlugin("sheets")), "1.0.0.1");
    EXPECT_EQ(manager->getPluginUpgradeManager()->getUpgradedPlugin("sheets"), nullptr);
}

TEST_F(Manager, PublishesObjectsWithoutOwningThem)
{
    auto first = std::make_unique<QObject>();
    QObject second;
    KPluginManager::registerPluginInstanceObject("name", &second);
    const QSignalSpy registered(KPluginManager::getInstance(), &KPluginManager::pluginInstanceObjectRegisted);

    KPluginManager::registerPluginInstanceObject("name", first.get());
    EXPECT_EQ(KPluginManager::getPluginInstanceObject("name"), first.get());
    first.reset();
    EXPECT_EQ(KPluginManager::getPluginInstanceObject("name"), nullptr);
    KPluginManager::registerPluginInstanceObject("name", &second);
    KPluginManager::unRegisterPluginInstanceObject("name");
    EXPECT_EQ(KPluginManager::getPluginInstanceObject("name"), nullptr);
    EXPECT_EQ(registered.size(), 2);
}

TEST_F(Manager, LoadsASignedRunnerThatWasAskedForBeforeItsStart)
{
    shipRunner(sampleModule());
    KPluginManager::setAutoLoadRunner(false);
    KPluginManager::getInstance()->loadRunner();
    startManager();
    EXPECT_TRUE(waitFor([] { return platform::Module::isLoaded("pluginrunhost.dll"); }));
}

TEST_F(Manager, DoesNotLoadAnAlteredRunner)
{
    shipRunner("another module");
    const LogCapture log;
    startManager();
    EXPECT_TRUE(waitFor([&] { return log.contains("Fixed", "onPluginRunnerVerified verify failed"); })) << log.text();
    EXPECT_FALSE(platform::Module::isLoaded("pluginrunhost.dll"));
}

TEST_F(Manager, AskingForTheSearchEngineFetchesItsPlugin)
{
    // Without the shipped copy, which would otherwise stand in while the download runs.
    ASSERT_TRUE(QDir(installationPath("addons/tamlofind")).removeRecursively());
    m_publisher.publishList(1, {publishModule("tamlofind", "1.0.0.1", "tamlofindclient")});
    const KPlugin *plugin = loadedManager()->getPlugin("tamlofind");
    QObject parent;
    EXPECT_EQ(m_application.createSearchEngine(&parent), nullptr);

    ASSERT_TRUE(waitFor([plugin] { return plugin->state() == KPlugin::Loaded; }));
    const void *engine = m_application.createSearchEngine(&parent);
    EXPECT_THAT(parent.children(), testing::ElementsAre(engine));
}

} // namespace
} // namespace tavorin::test
