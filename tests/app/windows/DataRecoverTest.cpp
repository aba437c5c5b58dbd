#include <support/Configuration.h>
#include <support/Test.h>
#include <support/TestApplication.h>
#include <support/plugins/Publisher.h>

#include <tavorin/app/windows/KDataRecoverMgr.h>
#include <tavorin/app/windows/KLoadingTipsLiteUI.h>
#include <tavorin/liteui/widgets/KRoundFlatButton.h>
#include <tavorin/platform/Compositor.h>
#include <tavorin/platform/registry/RegistrySettings.h>
#include <tavorin/runtime/tasks/KAsyncScheduler.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QSemaphore>
#include <QTest>
#include <QThread>

using namespace tavorin::test;

namespace {

constexpr char kInstallerPath[] = "/resurgo/setup";

/// A program that writes its arguments into `marker`.
QByteArray reporter(const QString &marker)
{
    // Written beside it first, so that the marker appears whole.
    const QByteArray file = '\'' + marker.toUtf8() + '\'';
    return "#!/bin/sh\nprintf '%s' \"$*\" > " + file + ".part && mv " + file + ".part " + file + "\n";
}

/// Holds a thread of the scheduler until the gate opens.
class Blocker : public tavorin::KAsyncTask
{
public:
    explicit Blocker(QSemaphore &gate)
        : m_gate(gate)
    {
    }
    void doRun() override { m_gate.acquire(); }

private:
    QSemaphore &m_gate;
};

KLoadingTipsLiteUI *tips()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<KLoadingTipsLiteUI *>(widget))
            return found;
    }
    return nullptr;
}

/// Configuration that the library reads once, written before the application object is made.
struct ElevationByEnv
{
    // The elevation is left out: the child runs as the test does.
    ElevationByEnv() { setDeploymentValue("Process/ElevationCommand", "env"); }
};

class DataRecover : public testing::Test, private ElevationByEnv
{
protected:
    DataRecover()
    {
        const QString url = publisher.server().put(kInstallerPath, installer);
        publisher.server().put(QString::fromLatin1(kInstallerPath) + ".p7s", publisher.moduleSignature(installer));
        writeFile(installationPath("mui/default/l10n/common.cfg"), "[L10N]\nDATA_RECOVER_URL=" + url.toUtf8() + '\n');
    }
    void TearDown() override { TestApplication::runAndQuit(); }

    /// Of the installer; its signature's address begins with the installer's.
    [[nodiscard]] int downloads()
    {
        return publisher.server().count(QString::fromLatin1(kInstallerPath)) - publisher.server().count(".p7s");
    }

    const QString installerMarker = scratchPath("installer ran");
    const QByteArray installer = reporter(installerMarker);
    Publisher publisher;
    TestApplication application;
    KDataRecoverMgr manager;
};

TEST_F(DataRecover, RunsASignedInstallerAndThenTheTool)
{
    QStringList heard;
    for (const auto &[signal, name] :
         {std::pair(&KDataRecoverMgr::sigDownloadStart, "download"),
          std::pair(&KDataRecoverMgr::sigInstallStart, "install"),
          std::pair(&KDataRecoverMgr::sigInstallFinished, "installed"), std::pair(&KDataRecoverMgr::sigStart, "start")})
        QObject::connect(&manager, signal, [&heard, name = QString::fromLatin1(name)] { heard << name; });
    QObject::connect(&manager, &KDataRecoverMgr::sigDownloadSuccessed, [&](const QString &) { heard << "downloaded"; });

    EXPECT_TRUE(manager.run());
    EXPECT_EQ(manager.state(), KDataRecoverMgr::Downloading);
    ASSERT_TRUE(tips());
    EXPECT_TRUE(tips()->isVisible());
    // Without a compositor its translucent corners would be black.
    EXPECT_EQ(tips()->mask().isEmpty(), tavorin::platform::hasCompositor());
    EXPECT_TRUE(manager.run());

    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(installerMarker); }));
    EXPECT_EQ(readFile(installerMarker), "/S");
    EXPECT_EQ(manager.state(), KDataRecoverMgr::Installing);
    EXPECT_EQ(downloads(), 1);
    // A folder of its own, which only the user may enter.
    const QFileInfo folder(QFileInfo(manager.savePath()).path());
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readFile(manager.savePath()), installer);

    // What the installer would do: install the tool and record where.
    const QString toolMarker = scratchPath("tool ran");
    const QString tool = writeFile(scratchPath("Resurgo/resurgo"), reporter(toolMarker));
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::ExeOwner);
    tavorin::platform::RegistrySettings(R"(HKEY_CURRENT_USER\Software\Fennick ResurgoPro)").setValue("path", tool);

    ASSERT_TRUE(waitFor([&] { return manager.state() == KDataRecoverMgr::Installed; }));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(toolMarker); }));
    EXPECT_EQ(readFile(toolMarker), "/S");
    EXPECT_FALSE(tips()->isVisible());
    EXPECT_EQ(heard, QStringList({"download", "downloaded", "install", "installed", "start"}));

    // From now on the tool starts at once.
    EXPECT_TRUE(manager.run());
    EXPECT_EQ(heard.last(), "start");
    EXPECT_EQ(downloads(), 1);
}

TEST_F(DataRecover, TellsTheUserOfAnInstallerThatLacksTheSignature)
{
    int installs = 0;
    QString saved;
    QVector<KDownloadErrorInfo> failures;
    QObject::connect(&manager, &KDataRecoverMgr::sigInstallStart, [&] { ++installs; });
    QObject::connect(&manager, &KDataRecoverMgr::sigDownloadSuccessed, [&](const QString &path) { saved = path; });
    QObject::connect(&manager, &KDataRecoverMgr::sigDownloadFailed,
                     [&](const KDownloadErrorInfo &error) { failures << error; });

    const std::function<void()> faults[] = {
        [&] { publisher.server().put(kInstallerPath, installer + "# more\n"); },
        [&] {
            publisher.server().put(kInstallerPath, installer);
            publisher.server().fail(".p7s", 404);
        },
    };
    for (const auto &fault : faults) {
        fault();
        saved.clear();
        failures.clear();
        EXPECT_TRUE(manager.run());
        ASSERT_TRUE(waitFor([&] { return !failures.isEmpty(); }));
        EXPECT_EQ(manager.state(), KDataRecoverMgr::Idle);
        // The installer did arrive: no network is to blame.
        EXPECT_FALSE(saved.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(saved));
        EXPECT_EQ(failures.first().code, KDownloadErrorInfo::Unspecified);
        EXPECT_EQ(failures.first().httpStatus, 0);
        ASSERT_TRUE(tips());
        auto *text = tips()->findChild<QLabel *>();
        ASSERT_TRUE(waitFor([&] { return text->text() == "Installer Not Verified,Load Failed!"; }));
        EXPECT_TRUE(tips()->isVisible());
        EXPECT_EQ(failures.size(), 1);
        QTest::mouseClick(tips()->findChild<KRoundFlatButton *>(), Qt::LeftButton);
    }
    EXPECT_EQ(installs, 0);
    EXPECT_FALSE(QFileInfo::exists(installerMarker));
}

/// The deployment as it is shipped, with no signer, and so no installer that could ever run.
class ShippedDataRecover : public testing::Test, private ElevationByEnv
{
protected:
    ShippedDataRecover()
    {
        const QString url = server.put(kInstallerPath, reporter(scratchPath("installer ran")));
        writeFile(installationPath("mui/default/l10n/common.cfg"), "[L10N]\nDATA_RECOVER_URL=" + url.toUtf8() + '\n');
    }
    void TearDown() override { TestApplication::runAndQuit(); }

    LoopbackServer server;
    TestApplication application;
    KDataRecoverMgr manager;
};

TEST_F(ShippedDataRecover, DownloadsNothingAndSaysWhy)
{
    int starts = 0;
    QVector<KDownloadErrorInfo> failures;
    QObject::connect(&manager, &KDataRecoverMgr::sigDownloadStart, [&] { ++starts; });
    QObject::connect(&manager, &KDataRecoverMgr::sigDownloadFailed,
                     [&](const KDownloadErrorInfo &error) { failures << error; });

    for (int click = 1; click <= 2; ++click) {
        EXPECT_TRUE(manager.run());
        ASSERT_TRUE(waitFor([&] { return failures.size() == click; }));
        EXPECT_EQ(manager.state(), KDataRecoverMgr::Idle);
        ASSERT_TRUE(tips());
        EXPECT_TRUE(tips()->isVisible());
        auto *text = tips()->findChild<QLabel *>();
        ASSERT_TRUE(waitFor([&] { return text->text() == "Installer Not Verified,Load Failed!"; }));
        QTest::mouseClick(tips()->findChild<KRoundFlatButton *>(), Qt::LeftButton);
    }
    EXPECT_EQ(failures.first().httpStatus, 0);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(server.count(), 0);
}

TEST_F(DataRecover, AFailedDownloadIsShownUntilTheTipIsClosed)
{
    publisher.server().fail(kInstallerPath, 404);
    int failures = 0;
    QObject::connect(&manager, &KDataRecoverMgr::sigDownloadFailed, [&](const KDownloadErrorInfo &error) {
        EXPECT_EQ(error.httpStatus, 404);
        ++failures;
    });
    EXPECT_TRUE(manager.run());
    ASSERT_TRUE(waitFor([&] { return failures == 1; }));
    EXPECT_EQ(manager.state(), KDataRecoverMgr::Idle);
    auto *text = tips()->findChild<QLabel *>();
    ASSERT_TRUE(waitFor([&] { return text->text() == "Network Error,Load Failed!"; }));
    EXPECT_TRUE(tips()->isVisible());

    QTest::mouseClick(tips()->findChild<KRoundFlatButton *>(), Qt::LeftButton);
    EXPECT_FALSE(tips()->isVisible());
    EXPECT_EQ(text->text(), "Loading the Resurgo.Please wait...");
}

TEST_F(DataRecover, LeavesATipOfTheCallersAsItIs)
{
    publisher.server().fail(kInstallerPath, 404);
    QWidget own;
    QLabel *text = new QLabel("own", &own);
    int failures = 0;
    {
        KDataRecoverMgr other;
        other.setTipsWidget(&own);
        QObject::connect(&other, &KDataRecoverMgr::sigDownloadFailed, [&] { ++failures; });
        EXPECT_TRUE(other.run());
        EXPECT_TRUE(own.isVisible());
        ASSERT_TRUE(waitFor([&] { return failures == 1; }));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(text->text(), "own");
    EXPECT_EQ(tips(), nullptr);
}

TEST_F(DataRecover, ClosingTheTipCancelsTheDownload)
{
    publisher.server().stall(kInstallerPath, 1);
    EXPECT_TRUE(manager.run());
    ASSERT_TRUE(waitFor([&] { return downloads() == 1; }));
    QTest::mouseClick(tips()->findChild<KRoundFlatButton *>(), Qt::LeftButton);
    EXPECT_EQ(manager.state(), KDataRecoverMgr::Idle);
    EXPECT_FALSE(tips()->isVisible());

    publisher.server().heal();
    EXPECT_TRUE(manager.run());
    EXPECT_TRUE(tips()->isVisible());
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(installerMarker); }));
    EXPECT_EQ(downloads(), 2);
}

TEST_F(DataRecover, AnEarlierDownloadsCheckDecidesNothingForTheNext)
{
    // Every thread of the scheduler is held, so that the check of the first installer waits.
    QSemaphore gate;
    const int threads = QThread::idealThreadCount();
    for (int n = 0; n < threads; ++n)
        ASSERT_TRUE(KCoreApplication::instance()->asyncScheduler()->addTask(new Blocker(gate)));
    int failures = 0;
    QObject::connect(&manager, &KDataRecoverMgr::sigDownloadFailed, [&] { ++failures; });
    EXPECT_TRUE(manager.run());
    ASSERT_TRUE(waitFor([&] { return publisher.server().count(".p7s") == 1; }));
    // The signature arrives, and its check is queued.
    QTest::qWait(500);
    QTest::mouseClick(tips()->findChild<KRoundFlatButton *>(), Qt::LeftButton);
    ASSERT_EQ(manager.state(), KDataRecoverMgr::Idle);

    // The first check ends while the next installer's signature is on its way: only that one's check decides.
    publisher.server().stall(".p7s");
    EXPECT_TRUE(manager.run());
    ASSERT_TRUE(waitFor([&] { return publisher.server().count(".p7s") == 2; }));
    gate.release(threads);
    QTest::qWait(500);
    EXPECT_EQ(manager.state(), KDataRecoverMgr::Installing);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(QFileInfo::exists(installerMarker));

    publisher.server().heal();
    EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(installerMarker); }));
    EXPECT_EQ(failures, 0);
}

} // namespace
