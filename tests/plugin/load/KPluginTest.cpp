#include "LoadFixture.h"

#include <tavorin/platform/Files.h>
#include <tavorin/plugin/AddonsPaths.h>
#include <tavorin/pluginpkg/AttributeFile_p.h>
#include <tavorin/runtime/crypto/KSignature.h>
#include <tavorin/runtime/crypto/PluginKeys_p.h>

#include <QFile>

using namespace tavorin;
using namespace tavorin::test;
using testing::ElementsAre;
using testing::IsEmpty;

using Load = LoadFixture;

TEST_F(Load, InstallsOnceAndThenNeedsNoServer)
{
    const ListAttributes entry = publish(kNew);
    Plugin plugin(entry);
    qint64 missing = -1;
    QObject::connect(&plugin, &KPlugin::loadProgress, [&](qint64 total, qint64 got) { missing = total - got; });

    EXPECT_EQ(plugin.load(KPlugin::LocalOnly), KPlugin::Invalid);
    EXPECT_EQ(plugin.loadAndWait(KPlugin::NoDownload), KPlugin::Invalid);
    EXPECT_EQ(server().count(), 0);
    EXPECT_EQ(plugin.load(), KPlugin::Loading);
    EXPECT_EQ(plugin.localPath(), "");
    EXPECT_EQ(plugin.loadAndWait(), KPlugin::Loaded);

    EXPECT_THAT(plugin.heard, ElementsAre("failed", "failed", "success"));
    EXPECT_EQ(missing, 0);
    EXPECT_FALSE(plugin.isLocked());
    EXPECT_EQ(server().count(path(kNew)), 1);
    EXPECT_EQ(plugin.localPath(), zrt::addonsRootPath(zrt::AddonsPool, false) + "/notes_1.0.0.2");
    EXPECT_EQ(contentOf(plugin.localPath()), filesOf(kNew));
    EXPECT_THAT(takeReports(), ElementsAre("3/1"));
    Attribute stored;
    EXPECT_TRUE(readPluginAttrFile(plugin.localPath(), stored));
    EXPECT_THAT(stored.files, testing::UnorderedElementsAreArray(filesOf(kNew).keys()));

    server().stop();
    EXPECT_EQ(Plugin(entry).load(KPlugin::LocalOnly), KPlugin::Loaded);
    EXPECT_EQ(LoadingProcess(entry).nextLine(), "success");
}

TEST_F(Load, NothingButAPackageOfThePublisherLeavesAFile)
{
    const ListAttributes entry = publish(kNew);
    QByteArray flipped = readFile(server().filePath(path(kNew)));
    flipped[flipped.size() / 2] = char(~flipped.at(flipped.size() / 2));
    const QByteArray archive = m_publisher.archive(filesOf(kNew));
    QByteArray signedLocally = archive;
    ASSERT_TRUE(KSignature::sign(signedLocally, pluginkeys::localPair().privateKey));

    const std::pair<QString, QByteArray> cases[] = {
        {server().put("/flipped.7z", flipped), "1/1"},
        {server().put("/unsigned.dll", archive), "1/1"},
        {server().put("/local.7z", signedLocally), "1/1"},
        {server().put("/empty.7z", {}), "1/1"},
        {server().put("/garbage.7z", m_publisher.sign("no archive")), "1/3"},
        {server().url("/missing.7z"), "1/5"},
        {"file://" + server().filePath(path(kNew)), "1/5"},
    };
    for (const auto &[url, report] : cases) {
        for (const unsigned int options : {0U, +KPlugin::DownloadFirst}) {
            SCOPED_TRACE(url + " with options " + QString::number(options));
            Plugin plugin(m_publisher.entry(kName, kNew, {{"url", url}}));
            EXPECT_EQ(plugin.loadAndWait(options), KPlugin::Invalid);
            EXPECT_THAT(takeReports(), ElementsAre(report));
            EXPECT_FALSE(plugin.isLocked());
            EXPECT_THAT(plugin.getOnlineData(), IsEmpty());
            EXPECT_THAT(readTree(zrt::addonsRootPath(zrt::AddonsPool, false)), IsEmpty());
        }
    }
}

TEST_F(Load, RefusesNamesAndVersionsThatLeaveThePool)
{
    const QString url = m_publisher.publishPackage(kName, kNew, filesOf(kNew));
    EXPECT_EQ(Plugin(m_publisher.entry("../notes", kNew, {{"url", url}})).load(), KPlugin::Invalid);
    EXPECT_EQ(Plugin(m_publisher.entry(kName, "1/../../x.2", {{"url", url}})).load(), KPlugin::Invalid);
    EXPECT_FALSE(QFile::exists(zrt::addonsRootPath(zrt::AddonsPool, false)));
}

TEST_F(Load, AnswersWhenTheTransferCannotStart)
{
    ASSERT_TRUE(QFile::remove(installationPath("netfetch.so")));
    Plugin plugin(publish(kNew));
    EXPECT_EQ(plugin.loadAndWait(), KPlugin::Invalid);
    EXPECT_THAT(takeReports(), ElementsAre("1/5"));
}

TEST_F(Load, RepairsAChangedOrObstructedFolderWithoutFollowingLinks)
{
    const QString folder = install(kNew);
    const QString outside = scratchPath("outside");
    writeFile(outside + "/same.txt", "not ours");
    ASSERT_TRUE(platform::removeTree(folder + "/data") && QFile::link(outside, folder + "/data"));
    ASSERT_TRUE(QFile::remove(folder + "/notes.so"));
    writeFile(folder + "/notes.so/in-the-way", {});

    Plugin plugin(m_publisher.entry(kName, kNew));
    EXPECT_EQ(plugin.loadAndWait(), KPlugin::Loaded);
    EXPECT_THAT(takeReports(), ElementsAre("1/100", "3/1"));
    EXPECT_EQ(contentOf(folder), filesOf(kNew));
    EXPECT_EQ(readTree(outside), (FileTree{{"same.txt", "not ours"}}));
}

TEST_F(Load, ASubstituteServesAtOnceWhileTheNextProcessGetsTheNewVersion)
{
    const QString oldFolder = install(kOld);
    const QString shippedFolder = installationPath("addons/shipped");
    writeTree(shippedFolder, filesOf(kOld));
    const std::pair<ListAttributes, QString> cases[] = {
        {publish(kNew, {{"fallback_version", "1.0.0.7;;../x;" + kOld}}), oldFolder},
        {publish(kNew, {}, "shipped"), shippedFolder},
    };
    for (const auto &[entry, substitute] : cases) {
        SCOPED_TRACE(substitute);
        EXPECT_EQ(Plugin(entry, /*allowFallback=*/false).load(KPlugin::LocalOnly), KPlugin::Invalid);
        Plugin withoutDownload(entry);
        withoutDownload.loadAndWait(KPlugin::NoDownload);
        EXPECT_THAT(withoutDownload.heard, ElementsAre("success"));

        Plugin plugin(entry);
        EXPECT_EQ(plugin.load(KPlugin::LocalOnly), KPlugin::Loaded);
        EXPECT_TRUE(plugin.getProp("hasOldPlugin").toBool());
        EXPECT_EQ(plugin.getProp("hasHistoryVersion").toBool(), substitute == oldFolder);
        plugin.settle();
        EXPECT_THAT(plugin.heard, ElementsAre("success"));
        plugin.cancel();
        EXPECT_EQ(plugin.loadAndWait(), KPlugin::Loaded);
        EXPECT_EQ(plugin.localPath(), substitute);

        Plugin next(entry);
        EXPECT_EQ(next.load(KPlugin::LocalOnly), KPlugin::Loaded);
        EXPECT_EQ(contentOf(next.localPath()), filesOf(kNew));
    }
}

TEST_F(Load, TakesTheFirstSignedPackageThatWasFetchedAhead)
{
    const ListAttributes entry = publish(kNew, {{"predownload", "True"}, {"p2p_predownload", "true"}});
    const QByteArray package = readFile(server().filePath(path(kNew)));
    const QString folder = zrt::addonsRootPath(zrt::AddonsData, false) + "/predownload";
    writeTree(folder,
              {{"update/notes_1.0.0.2.7z", package + "forged"},
               {"normal/notes_1.0.0.2.7z", package},
               {"mutual/notes_1.0.0.2.7z", package}});

    const auto reportsOfALoad = [&](unsigned int options) {
        Plugin plugin(entry);
        EXPECT_EQ(plugin.loadAndWait(options), KPlugin::Loaded);
        EXPECT_EQ(contentOf(plugin.localPath()), filesOf(kNew));
        platform::removeTree(plugin.localPath());
        return takeReports();
    };
    EXPECT_THAT(reportsOfALoad(0), ElementsAre("1/1", "3/12", "3/1"));
    EXPECT_THAT(reportsOfALoad(KPlugin::NoDownload), ElementsAre("3/13", "3/1"));
    EXPECT_EQ(readTree(folder).keys(), QStringList{"mutual/notes_1.0.0.2.7z"});
    EXPECT_EQ(server().count(path(kNew)), 0);

    platform::removeTree(folder);
    EXPECT_THAT(reportsOfALoad(0), ElementsAre("3/1"));
}

TEST_F(Load, AnOnlinePluginWritesNoFileAndALaterLoadToDiskDoes)
{
    Plugin plugin(publish(kNew, {{"location", "ONLINE"}}));
    EXPECT_EQ(plugin.loadAndWait(), KPlugin::Loaded);
    EXPECT_EQ(plugin.getOnlineData(), filesOf(kNew));
    EXPECT_FALSE(QFile::exists(zrt::addonsRootPath(zrt::AddonsPool, false)));

    // The good bytes in memory must not vouch for the file.
    constexpr unsigned int kToDisk = 2;
    plugin.cancel();
    server().corrupt(path(kNew), 100, 1);
    takeReports();
    EXPECT_EQ(plugin.loadAndWait(kToDisk), KPlugin::Invalid);
    EXPECT_THAT(takeReports(), ElementsAre("1/1"));
    EXPECT_EQ(plugin.loadAndWait(kToDisk), KPlugin::Loaded);
    EXPECT_EQ(contentOf(plugin.localPath()), filesOf(kNew));
}

TEST_F(Load, AnAbandonedVersionLosesItsCodeAndServesNobody)
{
    const ListAttributes entry = publish(kOld, {{"check_filelist", "<none>"}});
    Plugin plugin(entry);
    ASSERT_EQ(plugin.loadAndWait(), KPlugin::Loaded);
    plugin.abandon();

    EXPECT_EQ(Plugin(entry).loadAndWait(), KPlugin::Invalid);
    EXPECT_EQ(Plugin(m_publisher.entry(kName, kNew, {{"fallback_version", kOld}})).load(KPlugin::LocalOnly),
              KPlugin::Invalid);
    EXPECT_TRUE(waitFor([&] { return !QFile::exists(plugin.localPath() + "/notes.so"); }));
    EXPECT_EQ(server().count(path(kOld)), 1);
}
