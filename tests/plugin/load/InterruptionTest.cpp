#include "LoadFixture.h"

#include <tavorin/plugin/PluginNames_p.h>
#include <tavorin/plugin/load/KxPluginUpdate_p.h>
#include <tavorin/pluginpkg/KPluginStorage_p.h>

#include <QFile>
#include <QSemaphore>

#include <atomic>
#include <csignal>
#include <cstdio>

#include <fcntl.h>

using namespace tavorin;
using namespace tavorin::test;
using testing::AnyOf;
using testing::ElementsAre;

namespace {

std::atomic<void (*)()> beforeRenameInPool = nullptr;

} // namespace

// Whatever changes what a process finds in the pool is a rename, so this stops an installation at each of its stages.
extern "C" Q_DECL_EXPORT int rename(const char *from, const char *to) noexcept
{
    if (const auto hook = beforeRenameInPool.load(); hook && std::string_view(to).find("/pool/") != std::string::npos)
        hook();
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

using Interruption = LoadFixture;

/// Has the pool's thread call `hook`, once, when it has unpacked a package and is bound to install it.
void whileInstalling(void (*hook)())
{
    static void (*pending)() = nullptr;
    pending = hook;
    // The first rename is that of the download itself.
    beforeRenameInPool = [] {
        beforeRenameInPool = [] {
            beforeRenameInPool = nullptr;
            pending();
        };
    };
}

TAVORIN_TEST_ROLE(dieWhileLoading)
{
    const ListAttributes entry = LoadingProcess::entryOf(arguments);
    static int renamesToLive = entry.value("renames").toInt();
    beforeRenameInPool = [] {
        if (renamesToLive-- == 0)
            std::raise(SIGKILL);
    };
    const TestApplication application;
    return Plugin(entry).loadAndWait() == KPlugin::Loaded ? 0 : 1;
}

TAVORIN_TEST_ROLE(quitWhileInstalling)
{
    whileInstalling([] { QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit); });
    const TestApplication application;
    Plugin plugin(LoadingProcess::entryOf(arguments));
    plugin.load();
    return QCoreApplication::exec();
}

} // namespace

TEST_F(Interruption, AKillAtAnyStageOfAReinstallationLeavesNoValidMixture)
{
    // With "<none>", nothing but the attribute file says whether the folder is whole.
    ListAttributes entry = m_publisher.entry(kName, kNew, {{"dynamic_url", "true"}, {"check_filelist", "<none>"}});
    const FileTree versions[] = {{{"a.so", "old"}, {"data/b.txt", "old"}}, {{"a.so", "new"}, {"data/b.txt", "new"}}};
    for (const FileTree &files : versions) {
        const QString path = u'/' + QString::fromLatin1(files.first()) + ".7z";
        FileTree packed = files;
        packed.insert("__attr.plg", "must not be installed");
        server().put(path, m_publisher.sign(m_publisher.archive(packed)));
        server().touch(path);
    }
    const QString folder = pluginVersionFolder(kName, kNew);

    int invalidFolders = 0;
    for (int renames = 0, exitCode = ProcessResult::kAbnormal; exitCode == ProcessResult::kAbnormal; ++renames) {
        SCOPED_TRACE(renames);
        ASSERT_LT(renames, 20);
        m_publisher.announceDynamicAddress("/old.7z");
        ASSERT_EQ(Plugin(entry).loadAndWait(), KPlugin::Loaded);
        ASSERT_EQ(contentOf(folder), versions[0]);

        m_publisher.announceDynamicAddress("/new.7z");
        entry.insert("renames", QString::number(renames));
        exitCode = LoadingProcess(entry, "dieWhileLoading").finish().exitCode;
        if (KPluginPoolStorage(recordOf(entry), false, false).isValid())
            EXPECT_THAT(contentOf(folder), AnyOf(versions[0], versions[1]));
        else
            ++invalidFolders;

        ASSERT_EQ(Plugin(entry).loadAndWait(), KPlugin::Loaded);
        EXPECT_EQ(contentOf(folder), versions[1]);
    }
    EXPECT_GT(invalidFolders, versions[1].size());
}

TEST_F(Interruption, ThreeProcessesShareOneDownloadAndOutliveAKilledOne)
{
    const ListAttributes entry = publish(kNew);
    server().stall(path(kNew), 1000, 1);
    LoadingProcess holder(entry);
    ASSERT_TRUE(waitFor([&] { return server().count(path(kNew)) == 1; }));

    LoadingProcess second(entry);
    LoadingProcess third(entry);
    Plugin plugin(entry);
    EXPECT_EQ(plugin.load(KPlugin::LocalOnly), KPlugin::Loading);
    plugin.cancel();
    plugin.load();
    holder.killNow();

    EXPECT_EQ(plugin.answer(), KPlugin::Loaded);
    EXPECT_EQ(second.nextLine(), "success");
    EXPECT_EQ(third.nextLine(), "success");
    EXPECT_THAT(plugin.heard, ElementsAre("canceled", "success"));
    EXPECT_EQ(server().count(path(kNew)), 2);
    EXPECT_EQ(contentOf(plugin.localPath()), filesOf(kNew));
}

TEST_F(Interruption, ALoadWaitsForAProcessThatFetchesBehindItsFallback)
{
    install(kOld);
    const ListAttributes entry = publish(kNew, {{"fallback_version", kOld}});
    server().stall(path(kNew));
    LoadingProcess holder(entry);
    EXPECT_EQ(holder.nextLine(), "success");
    EXPECT_EQ(Plugin(entry).load(KPlugin::LocalOnly), KPlugin::Loaded);

    Plugin plugin(entry, /*allowFallback=*/false);
    plugin.load();
    plugin.pool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(plugin.state(), KPlugin::Loading);

    server().heal();
    EXPECT_EQ(plugin.answer(), KPlugin::Loaded);
    EXPECT_EQ(contentOf(plugin.localPath()), filesOf(kNew));
    EXPECT_EQ(server().count(path(kNew)), 1);
}

TEST_F(Interruption, CancellingFromASlotFreesTheLocksForWhoeverWaits)
{
    const ListAttributes entry = publish(kNew);
    server().stall(path(kNew), 1000, 1);
    Plugin holder(entry);
    Plugin cancelledWaiter(entry);
    Plugin waiter(entry);
    QObject::connect(&holder, &KPlugin::loadProgress, &holder, &KPlugin::cancel);
    QObject::connect(&waiter, &KPlugin::loadSuccess, &waiter, &KPlugin::cancel);
    holder.load();
    cancelledWaiter.load();
    waiter.load();
    cancelledWaiter.cancel();

    EXPECT_EQ(waiter.answer(), KPlugin::Idle);
    EXPECT_THAT(waiter.heard, ElementsAre("success", "canceled"));
    EXPECT_THAT(holder.heard, ElementsAre("canceled"));
    EXPECT_THAT(cancelledWaiter.heard, ElementsAre("canceled"));
    EXPECT_FALSE(waiter.isLocked());
}

TEST_F(Interruption, ACancelledLoadThatWaitsForThePoolFreesItsLocksAtOnce)
{
    Plugin plugin(publish(kNew));
    QSemaphore mayGoOn;
    plugin.pool().start([&] { mayGoOn.acquire(); });
    plugin.load();
    EXPECT_TRUE(plugin.isLocked());

    plugin.cancel();
    EXPECT_FALSE(plugin.isLocked());
    mayGoOn.release();
    plugin.pool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_THAT(plugin.heard, ElementsAre("canceled"));
    EXPECT_EQ(server().count(path(kNew)), 0);
}

TEST_F(Interruption, ACancelledInstallationKeepsItsLocksUntilItHasEnded)
{
    static QSemaphore arrived;
    static QSemaphore mayGoOn;
    Plugin plugin(publish(kNew));
    whileInstalling([] {
        arrived.release();
        mayGoOn.acquire();
    });
    plugin.load();
    ASSERT_TRUE(waitFor([] { return arrived.tryAcquire(); }));

    plugin.cancel();
    EXPECT_TRUE(plugin.isLocked());
    mayGoOn.release();
    plugin.pool().waitForDone();
    EXPECT_FALSE(plugin.isLocked());
    QCoreApplication::processEvents();
    EXPECT_THAT(plugin.heard, ElementsAre("canceled"));
    EXPECT_EQ(plugin.load(KPlugin::LocalOnly), KPlugin::Loaded);
}

TEST_F(Interruption, ACancelStopsAnUnpackOrAPatchAtTheNextFileAndIsNoFailure)
{
    install(kOld);
    m_publisher.publishDifference(kName, kOld, filesOf(kOld), kNew, filesOf(kNew));
    const Attribute record = recordOf(publish(kNew));
    const PluginStaging staging(record);
    const std::pair<QString, QString> cases[] = {{{}, path(kNew)},
                                                 {kOld, Publisher::differencePath(kName, kOld, kNew)}};

    for (const auto &[diffVersion, package] : cases) {
        SCOPED_TRACE(package);
        writeFile(staging.packagePath(), readFile(server().filePath(package)));
        int filesMade = 0;
        UpdateJob job;
        job.record = record;
        job.diffVersion = diffVersion;
        job.isCancelled = [&] {
            filesMade = readTree(staging.filesFolder()).size();
            return filesMade > 0;
        };
        EXPECT_NE(KxPluginUpdate::run(job).result, UpdateOutcome::Result::Installed);
        EXPECT_EQ(filesMade, 1);
        EXPECT_FALSE(QFile::exists(staging.root()) || QFile::exists(pluginVersionFolder(kName, kNew)));
        EXPECT_THAT(takeReports(), ElementsAre());
    }

    // Nor is a package that nobody waits for any more checked and reported.
    writeFile(staging.packagePath(), "not signed");
    UpdateJob cancelled;
    cancelled.record = record;
    cancelled.isCancelled = [] { return true; };
    EXPECT_NE(KxPluginUpdate::run(cancelled).result, UpdateOutcome::Result::Installed);
    EXPECT_THAT(takeReports(), ElementsAre());
}

TEST_F(Interruption, QuittingWaitsForAnInstallationButNotForTheServer)
{
    const ListAttributes entry = publish(kNew, {{"flow_control", "true"}});
    for (const QString &stalled : {QStringLiteral("/v2/query"), path(kNew)}) {
        SCOPED_TRACE(stalled);
        server().stall(stalled, 1, 1);
        LoadingProcess process(entry);
        ASSERT_TRUE(waitFor([&] { return server().count(stalled) == 1; }));
        const ProcessResult result = process.finish();
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, "");
    }
    EXPECT_EQ(LoadingProcess(entry, "quitWhileInstalling").finish().exitCode, 0);
    EXPECT_EQ(Plugin(entry).load(KPlugin::LocalOnly), KPlugin::Loaded);
}
