#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/Publisher.h>

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/plugin/KPluginManager.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/tasks/KThreadTiming.h>
#include <tavorin/webview/cef/KxCefPluginState.h>

#include <QSignalSpy>
#include <QTimer>

#include <filesystem>
#include <limits>

namespace tavorin::test {
namespace {

const FileTree kEngineFiles{{"libcef.so", "engine"}};
const FileTree kKitFiles{{"cxwebview.so", "view"},
                         {"cxrender.so", "scripts"},
                         {"cxbrowserclient.so", "page client"},
                         {"cxfunction.so", "functions"}};

/// An installation without the CEF modules, and a server that may publish them as plug-ins.
class CefPluginState : public testing::Test
{
protected:
    CefPluginState()
    {
        for (const QString &plugin : {QStringLiteral("cef"), QStringLiteral("cxkit")})
            std::filesystem::remove_all(installationPath("addons/" + plugin).toStdString());
    }

    void publish(const FileTree &kitFiles)
    {
        m_publisher.publishPackage("cef", "1.0.0.1", kEngineFiles);
        m_publisher.publishPackage("cxkit", "1.0.0.1", kitFiles);
        m_publisher.publishList(1, {m_publisher.entry("cef", "1.0.0.1"), m_publisher.entry("cxkit", "1.0.0.1")});
    }

    static KPluginManager *loadedManager()
    {
        KCoreApplication::instance()->getThreadTiming()->notifyThreadTiming();
        KPluginManager *manager = KCoreApplication::getPluginMgr();
        EXPECT_TRUE(waitFor([manager] { return manager->isLoadFinished(); }));
        return manager;
    }

    Publisher m_publisher;
    TestApplication m_application;
};

TEST_F(CefPluginState, ModulesOfTheInstallationAreThereAtOnce)
{
    writeTree(installationPath("addons/cef"), kEngineFiles);
    writeTree(installationPath("addons/cxkit"), kKitFiles);

    EXPECT_EQ(KxCefPluginState(nullptr, 0).state(), KxCefPluginState::Loaded);
    KxCefPluginState waiting(nullptr, 180);
    QSignalSpy outcome(&waiting, &KxCefPluginState::loaded);
    EXPECT_TRUE(outcome.isEmpty());
    ASSERT_TRUE(waitFor([&] { return !outcome.isEmpty(); }));
    EXPECT_EQ(outcome, QList<QVariantList>{{true}});
    EXPECT_EQ(waiting.state(), KxCefPluginState::Loaded);
}

TEST_F(CefPluginState, APluginThatNoListNamesFails)
{
    m_publisher.publishList(1, {});
    loadedManager();

    EXPECT_EQ(KxCefPluginState(nullptr, 0).state(), KxCefPluginState::Pending);
    KxCefPluginState waiting(nullptr, 180);
    QSignalSpy outcome(&waiting, &KxCefPluginState::loaded);
    ASSERT_TRUE(waitFor([&] { return !outcome.isEmpty(); }));
    EXPECT_EQ(outcome, QList<QVariantList>{{false}});
    EXPECT_EQ(waiting.state(), KxCefPluginState::Failed);
}

TEST_F(CefPluginState, WaitingFetchesBothPluginsAndReportsTheirProgress)
{
    publish(kKitFiles);
    loadedManager();

    KxCefPluginState waiting(nullptr, 180);
    QSignalSpy outcome(&waiting, &KxCefPluginState::loaded);
    QSignalSpy progress(&waiting, &KxCefPluginState::loadProgress);
    ASSERT_TRUE(waitFor([&] { return !outcome.isEmpty(); }));
    EXPECT_EQ(outcome, QList<QVariantList>{{true}});
    EXPECT_EQ(waiting.state(), KxCefPluginState::Loaded);
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_EQ(KxCefPluginState(nullptr, 0).state(), KxCefPluginState::Loaded);
}

TEST_F(CefPluginState, APluginThatLacksAModuleNeverCountsAsLoaded)
{
    FileTree incomplete = kKitFiles;
    incomplete.remove("cxfunction.so");
    publish(incomplete);
    loadedManager();

    KxCefPluginState waiting(nullptr, 1);
    QSignalSpy outcome(&waiting, &KxCefPluginState::loaded);
    ASSERT_TRUE(waitFor([&] { return !outcome.isEmpty(); }));
    EXPECT_EQ(outcome, QList<QVariantList>{{false}});
    EXPECT_EQ(waiting.state(), KxCefPluginState::TimedOut);
    EXPECT_EQ(KxCefPluginState(nullptr, 0).state(), KxCefPluginState::Failed);
}

TEST_F(CefPluginState, AWaitLongerThanATimerHoldsIsTheLongestThatItHolds)
{
    constexpr int kDay = 24 * 60 * 60;
    constexpr long long kLongestTimer = std::numeric_limits<int>::max();
    // The plug-in list is not loaded yet, so each state waits for the monitor.
    for (const int seconds : {kDay, 30 * kDay, std::numeric_limits<int>::max()}) {
        KxCefPluginState waiting(nullptr, seconds);
        ASSERT_EQ(waiting.state(), KxCefPluginState::Pending);
        const auto *timer = waiting.findChild<QTimer *>();
        ASSERT_TRUE(timer);
        EXPECT_TRUE(timer->isActive()) << seconds;
        EXPECT_EQ(timer->interval(), std::min(seconds * 1000LL, kLongestTimer)) << seconds;
    }
}

TEST_F(CefPluginState, TheRendererHostCountsOnlyBesideTheLauncher)
{
    const QString office = zrt::dirs::office() + '/';
    EXPECT_FALSE(KxCefPluginState::isRendererFileExists());
    writeFile(office + "heliocefpluginhost", "renderer host");
    EXPECT_FALSE(KxCefPluginState::isRendererFileExists());
    writeFile(office + "qpxoffice", "launcher");
    EXPECT_TRUE(KxCefPluginState::isRendererFileExists());
    QFile::remove(office + "heliocefpluginhost");
    EXPECT_FALSE(KxCefPluginState::isRendererFileExists());
}

} // namespace
} // namespace tavorin::test
