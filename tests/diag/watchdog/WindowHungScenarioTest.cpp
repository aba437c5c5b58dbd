#include "WatchDogTestSupport.h"

#include <support/ChildProcess.h>
#include <support/TestApplication.h>
#include <support/Wait.h>

#include <tavorin/diag/watchdog/KResponseSampleWorker.h>
#include <tavorin/diag/watchdog/KRspSamplerHelper.h>
#include <tavorin/diag/watchdog/KWatchDogCore_p.h>
#include <tavorin/diag/watchdog/KWatchDogUtils.h>
#include <tavorin/diag/watchdog/KWatchDogWinHungWorker_p.h>

#include <QSemaphore>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <iostream>
#include <string>

using namespace tavorin::test;

namespace {

constexpr int kTimeDivisor = 10;
const QString kApplication = QStringLiteral("hanging");

/// Shows a window, watches its own GUI thread and blocks that thread until its watchdog's thread finds the window
/// hung. It tells of each change of state once the GUI thread hears of it, and waits for a line after "hung", so
/// that the test can read the busy flag meanwhile.
TAVORIN_TEST_ROLE(hangOwnWindow)
{
    KWatchDogWorkerBase::setTimeDivisor(kTimeDivisor);
    TestApplication application(kApplication);
    QWidget window;
    window.resize(200, 100);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    const DWORD tid = KWatchDogUtils::getMainThreadIdFromPid(QCoreApplication::applicationPid());
    KResponseSampleWorker sampleWorker(tid);
    int hungTicks = 0;
    QList<bool> changes;
    QObject::connect(&sampleWorker, &KWatchDogWindHungObserver::windowHung, [&] { ++hungTicks; });
    QObject::connect(&sampleWorker, &KWatchDogWindHungObserver::windowHungStateChanged, [&](DWORD, bool hung) {
        changes.append(hung);
        say(hung ? QStringLiteral("hung") : QStringLiteral("recovered"));
        if (hung) {
            std::string line;
            std::getline(std::cin, line);
        }
    });

    KWatchDogWinHungWorker *worker = application.getWatchDogCore()->winHungWorker();
    QSemaphore found;
    QObject::connect(
        worker, &KWatchDogWinHungWorker::windowHungStateChanged, worker,
        [&](DWORD, bool hung) {
            if (hung)
                found.release();
        },
        Qt::DirectConnection);
    sampleWorker.start();
    if (!waitFor([&] { return readOnThreadOf(worker, [&] { return worker->watchCount(tid); }) == 1; }))
        return 2;
    if (!found.tryAcquire(1, std::chrono::milliseconds(kPatience).count()))
        return 3;

    if (!waitFor([&] { return changes.size() == 2; }))
        return 4;
    waitForEndOfInput();
    return changes == QList<bool>{true, false} && hungTicks >= 1 ? 0 : 5;
}

QString stored(const QString &kind, qint64 pid)
{
    return KRspSamplerHelper::KProcessBusyStatusSettings()
        .value(QStringLiteral("%1_%2_%3").arg(kind, kApplication, QString::number(pid)))
        .toString();
}

TEST(WindowHungScenarioTest, AWindowThatStopsAnsweringIsHungThenRecoveredOnce)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no display";
    ChildProcess child(ChildProcess::Role{"hangOwnWindow"});
    const qint64 pid = child.processId();

    // Another process reads the flag and the counter while the child is busy, and once it answers again.
    ASSERT_EQ(child.nextLine(), "hung");
    EXPECT_EQ(stored("busystatus", pid), "1");
    EXPECT_EQ(stored("rsptimeout", pid), "1");
    child.write("go on\n");
    ASSERT_EQ(child.nextLine(), "recovered");
    EXPECT_EQ(stored("busystatus", pid), "0");

    EXPECT_EQ(child.finish().exitCode, 0);
    EXPECT_TRUE(stored("busystatus", pid).isEmpty()) << "the flag goes with the worker";
    EXPECT_EQ(stored("rsptimeout", pid), "1");
}

} // namespace
