#include "ManagerFixture.h"

#include <diag/usage/Records.h>
#include <support/plugins/StoredList.h>

#include <tavorin/platform/NamedLock.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/plugin/KPluginIndexParser_p.h>
#include <tavorin/plugin/KPluginUpgradeManager.h>
#include <tavorin/plugin/KPluginsSettings.h>
#include <tavorin/plugin/PluginNames_p.h>

#include <QFileInfo>

namespace tavorin::test {
namespace {

using platform::NamedLock;

class ListUpdate : public ManagerFixture
{
protected:
    /// List `number` offers the version `number` of one plug-in.
    void publish(int number, const QStringList &applications = {"qpx"})
    {
        m_publisher.publishList(number, {m_publisher.entry("notes", QString::number(number))}, {}, applications);
    }

    void waitForPackageRequests(int count)
    {
        EXPECT_TRUE(waitFor([&] { return server().count("plgpack.plgx") == count; }));
    }
};

TEST(KPluginIndexParser, ReadsOnlyTheExactFormat)
{
    const KPluginIndexParser index(" [pluginmgr] \r\nver=1\r\nver=7\r\n;ver=8\r\npackedmd5 =a\r\npackedurl= u?a=b \r\n"
                                   "url=http://host/list7\r\nnothing\r\n[other]\r\nver=9");
    EXPECT_EQ(index.version(), 7);
    EXPECT_EQ(index.packageMd5(), "");
    EXPECT_EQ(index.packageUrl(), "u?a=b");
    EXPECT_EQ(index.reportName(), "list7");
    EXPECT_EQ(KPluginIndexParser("[pluginmgr]\nver=7\n").version(), 0);
}

TEST(KPluginIndexParser, TheMirrorCountsOnlyForTheSuiteVersionThatWroteIt)
{
    KPluginIndexParser("[pluginmgr]\r\nver=7\r\n").mirror();
    EXPECT_EQ(KPluginIndexParser::mirrored().version(), 7);
    KPluginsSettings().setValue("plgindex/version", "11.1.0.2");
    EXPECT_EQ(KPluginIndexParser::mirrored().version(), 0);
}

TEST_F(ListUpdate, ProcessesThatStartTogetherFetchOnePackage)
{
    publish(1);
    server().stall("plgpack.plgx");
    ChildProcess first(ChildProcess::Role{"listPlugins"});
    waitForPackageRequests(1);
    const KPluginManager *manager = startManager();
    EXPECT_TRUE(waitFor([&] { return server().count("index.ini") == 2; }));
    server().heal();

    EXPECT_EQ(first.nextLine(), "notes 1");
    EXPECT_EQ(loadedManager()->count(), 1);
    EXPECT_TRUE(manager->loaded());
    EXPECT_EQ(server().count("plgpack.plgx"), 1);
    EXPECT_FALSE(NamedLock::isHeld(kListLock));
}

TEST_F(ListUpdate, AProcessThatIsKilledLeavesTheOldListAndNoLock)
{
    publish(1);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 1");
    publish(2);
    server().stall("plgpack.plgx", 100);
    ChildProcess victim(ChildProcess::Role{"listPlugins"});
    waitForPackageRequests(2);
    victim.killNow();
    server().heal();

    server().fail("index.ini", 404, 1);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 1");
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 2");
}

TEST_F(ListUpdate, FinishesWhatAKilledProcessHasHalfDone)
{
    publish(5);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 5");

    // The lists are written, but the mirror is not.
    const KPluginIndexParser older = KPluginIndexParser::mirrored();
    publish(6);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 6");
    older.mirror();
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 6");

    // The package of a list that was taken back has arrived, but is not unpacked.
    publish(4);
    writeFile(listsPath("plgpack.plgx"), readFile(server().filePath(Publisher::listPath(4))));
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 4");
    EXPECT_EQ(server().count(Publisher::listPath(4)), 0);
}

TEST_F(ListUpdate, RepairsADamagedListFromThePackageAndThatFromTheServer)
{
    publish(1);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 1");

    writeFile(listsPath("qpx/plugin.plg"), "damaged");
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 1");
    EXPECT_EQ(takeReports(), QStringList{"0/3"});
    EXPECT_EQ(server().count("plgpack.plgx"), 1);

    writeFile(listsPath("plgpack.plgx"), "damaged");
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 1");
    EXPECT_EQ(takeReports(), QStringList{"0/2"});
    EXPECT_EQ(server().count("plgpack.plgx"), 2);
}

TEST_F(ListUpdate, KeepsTheOldListWhateverGoesWrongWithTheNewOne)
{
    publish(1);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 1");
    const auto expectOldList = [this](const QStringList &reports) {
        EXPECT_EQ(pluginsOfAnotherProcess(), "notes 1");
        EXPECT_EQ(takeReports(), reports);
        server().heal();
    };

    publish(2);
    server().corrupt("plgpack.plgx", 10);
    expectOldList({"0/22"});
    server().fail("plgpack.plgx", 404);
    expectOldList({"0/6"});

    const QString package = server().filePath(Publisher::listPath(2));
    QByteArray index = readFile(server().filePath(Publisher::indexPath()));
    server().answer("index.ini",
                    index.replace(server().url(Publisher::listPath(2)).toUtf8(), "file://" + package.toUtf8()));
    expectOldList({});

    const QByteArray list = m_publisher.sign(m_publisher.listText(2, {m_publisher.entry("forged", "2")}));
    m_publisher.publishListPackage(2, storedList(m_publisher.archive({{"qpx/plugin.plg", list}})));
    expectOldList({"0/23"});
}

TEST_F(ListUpdate, AnIndexWhoseNumberIsNotThatOfItsListChangesNothing)
{
    publish(2);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 2");
    const QByteArray index2 = readFile(server().filePath(Publisher::indexPath()));
    const QByteArray list2 = readFile(listsPath("qpx/plugin.plg"));
    const KPluginIndexParser mirror2 = KPluginIndexParser::mirrored();
    const auto expectList2 = [&] {
        EXPECT_EQ(pluginsOfAnotherProcess(), "notes 2");
        EXPECT_EQ(readFile(listsPath("qpx/plugin.plg")), list2);
        EXPECT_EQ(KPluginIndexParser::mirrored().value("pluginmgr", "packedmd5"), mirror2.packageMd5());
        EXPECT_EQ(KPluginIndexParser::mirrored().version(), 2);
    };

    // The genuine package, and an older genuine one, under a number that neither was published with.
    QByteArray inflated = index2;
    server().answer("index.ini", inflated.replace("ver=2\r\n", "ver=999\r\n"));
    expectList2();
    expectList2();
    publish(1);
    QByteArray older = readFile(server().filePath(Publisher::indexPath()));
    server().answer("index.ini", older.replace("ver=1\r\n", "ver=2\r\n"));
    expectList2();

    server().answer("index.ini", index2);
    expectList2();
    server().heal();
    publish(3);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 3");
    // An older list with its own index may still be served.
    server().answer("index.ini", index2);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 2");
}

TEST_F(ListUpdate, ThePackageMendsAMirrorWithAnotherNumber)
{
    publish(2);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 2");
    QByteArray inflated = readFile(server().filePath(Publisher::indexPath()));
    KPluginIndexParser(QString::fromLatin1(inflated.replace("ver=2\r\n", "ver=999\r\n"))).mirror();

    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 2");
    EXPECT_EQ(KPluginIndexParser::mirrored().version(), 2);
    EXPECT_EQ(server().count("plgpack.plgx"), 1);
}

TEST_F(ListUpdate, AnApplicationWithoutAListStillUpdatesThoseOfTheOthers)
{
    publish(1);
    EXPECT_EQ(pluginsOfAnotherProcess("vcs"), "");
    server().stop();
    EXPECT_EQ(loadedManager()->count(), 1);
}

TEST_F(ListUpdate, AsksTheBackupServerAfterAFailureButNotAfterNotFound)
{
    publish(1);
    LoopbackServer primary;
    platform::RegistrySettings(kManagerKey).setValue("Server", primary.url());
    setProductValue("Server/BackupPluginMgrServer", server().url());

    EXPECT_EQ(pluginsOfAnotherProcess(), "");
    EXPECT_EQ(server().count(), 0);
    EXPECT_EQ(takeReports(), QStringList());

    primary.fail("index.ini", 500);
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 1");
    EXPECT_EQ(takeReports(), QStringList{"0/5"});

    setProductValue("Support/DisableGlobalInfoCollect", true);
    const int requests = primary.count() + server().count();
    EXPECT_EQ(pluginsOfAnotherProcess(), "notes 1");
    EXPECT_EQ(primary.count() + server().count(), requests);
}

TEST_F(ListUpdate, MovesAsideAFileThatBlocksThePluginRoot)
{
    publish(1);
    writeFile(userPluginRoot(), "in the way");
    const KPluginManager *manager = loadedManager();
    EXPECT_FALSE(manager->loaded());
    EXPECT_TRUE(waitFor([] { return !QFileInfo(userPluginRoot()).isFile(); }));
    const auto reportsTheMove = [] {
        const QJsonArray records = spooledRecords();
        return std::any_of(records.begin(), records.end(), [](const QJsonValue &record) {
            return record["values"].toObject()
                == QJsonObject{{"infotype", "0"}, {"errorcode", "100"}, {"extrainfo", "1"}};
        });
    };
    EXPECT_TRUE(waitFor(reportsTheMove));

    manager->getPluginUpgradeManager()->reload();
    EXPECT_TRUE(waitFor([manager] { return manager->loaded(); }));
    EXPECT_THAT(readTree(QFileInfo(userPluginRoot()).path()).values(), testing::Contains("in the way"));
}

TEST_F(ListUpdate, FreesTheLockWhenItIsOvertakenOrTheApplicationQuits)
{
    publish(1);
    server().stall("plgpack.plgx");
    const KPluginManager *manager = startManager();
    waitForPackageRequests(1);
    EXPECT_TRUE(NamedLock::isHeld(kListLock));

    server().fail("index.ini", 404, 1);
    manager->getPluginUpgradeManager()->reload();
    EXPECT_TRUE(waitFor([] { return !NamedLock::isHeld(kListLock); }));
    EXPECT_TRUE(waitFor([&] { return server().count("index.ini") == 2; }));

    manager->getPluginUpgradeManager()->reload();
    waitForPackageRequests(2);
    TestApplication::runAndQuit();
    EXPECT_FALSE(NamedLock::isHeld(kListLock));
}

} // namespace
} // namespace tavorin::test
