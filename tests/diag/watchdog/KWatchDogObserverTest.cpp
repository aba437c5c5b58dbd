#include "WatchDogTestSupport.h"

#include <support/LogCapture.h>
#include <support/TestApplication.h>
#include <support/Wait.h>

#include <tavorin/diag/watchdog/KResponseSampleWorker.h>
#include <tavorin/diag/watchdog/KRspSamplerHelper.h>
#include <tavorin/diag/watchdog/KWatchDogCore_p.h>
#include <tavorin/diag/watchdog/KWatchDogGdiObserver.h>
#include <tavorin/diag/watchdog/KWatchDogGdiWorker_p.h>
#include <tavorin/diag/watchdog/KWatchDogMemObserver.h>
#include <tavorin/diag/watchdog/KWatchDogMemWorker_p.h>
#include <tavorin/diag/watchdog/KWatchDogWinHungWorker_p.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tavorin::test;

namespace {

constexpr DWORD kOwn = 100;
constexpr DWORD kOther = 200;

/// What the workers tell every observer reaches the observers once this thread's events are handled.
void deliver()
{
    QCoreApplication::sendPostedEvents();
}

QList<QVariant> ids(DWORD id, QVariant more = {})
{
    QList<QVariant> arguments{QVariant::fromValue(id)};
    if (more.isValid())
        arguments.append(more);
    return arguments;
}

TEST(KWatchDogObserverTest, KeepsOnlyWhatConcernsItsOwnId)
{
    TestApplication application;
    KWatchDogCore *core = application.getWatchDogCore();
    const LogCapture log;

    KWatchDogGdiObserver gdi(kOwn);
    KWatchDogMemObserver memory(kOwn);
    KWatchDogMemObserver otherMemory(kOther);
    KWatchDogWindHungObserver hung(kOwn);
    for (QObject *observer : std::initializer_list<QObject *>{&gdi, &memory, &otherMemory, &hung})
        QMetaObject::invokeMethod(observer, "start");
    QSignalSpy gdiHigh(&gdi, &KWatchDogGdiObserver::gdiObjectCountHigh);
    QSignalSpy memoryHigh(&memory, &KWatchDogMemObserver::memoryHigh);
    QSignalSpy globalHigh(&memory, &KWatchDogMemObserver::globalMemoryHigh);
    QSignalSpy otherGlobalHigh(&otherMemory, &KWatchDogMemObserver::globalMemoryHigh);
    QSignalSpy windowHung(&hung, &KWatchDogWindHungObserver::windowHung);
    QSignalSpy hungChanged(&hung, &KWatchDogWindHungObserver::windowHungStateChanged);

    for (const DWORD id : {kOther, kOwn}) {
        Q_EMIT core->gdiWorker()->gdiObjectCountHigh(id, 9000);
        Q_EMIT core->memWorker()->memoryHigh(id);
        Q_EMIT core->winHungWorker()->windowHung(id);
        Q_EMIT core->winHungWorker()->windowHungStateChanged(id, true);
    }
    Q_EMIT core->memWorker()->globalMemoryHigh();
    deliver();

    EXPECT_EQ(gdiHigh, QList<QList<QVariant>>{ids(kOwn, QVariant::fromValue<DWORD>(9000))});
    EXPECT_EQ(memoryHigh, QList<QList<QVariant>>{ids(kOwn)});
    EXPECT_EQ(windowHung, QList<QList<QVariant>>{ids(kOwn)});
    EXPECT_EQ(hungChanged, QList<QList<QVariant>>{ids(kOwn, true)});
    EXPECT_EQ(globalHigh.count(), 1) << "every memory observer hears of the whole system";
    EXPECT_EQ(otherGlobalHigh.count(), 1);

    const QVector<LogCapture::Record> warnings{
        {"Warning", "KWatchDogMemObserver", "memory high pid=200"},
        {"Warning", "KWatchDogGdiObserver", "Gdi high pid=100 count=9000"},
        {"Warning", "KWatchDogMemObserver", "memory high pid=100"},
        {"Warning", "KWatchDogWindHungObserver", "win hung tid=100"},
    };
    EXPECT_EQ(log.records(), warnings) << log.text();

    // A stopped observer hears nothing more.
    memory.stop();
    Q_EMIT core->memWorker()->memoryHigh(kOwn);
    deliver();
    EXPECT_EQ(memoryHigh.count(), 1);
}

TEST(KWatchDogObserverTest, RegistersOnceWhileStarted)
{
    TestApplication application;
    KWatchDogGdiObserver twice(1);
    twice.start();
    twice.start();
    delete new KWatchDogGdiObserver(2); // never started
    {
        KWatchDogGdiObserver once(3);
        once.start();
    }
    KWatchDogGdiObserver last(4);
    last.start();

    KWatchDogGdiWorker *worker = application.getWatchDogCore()->gdiWorker();
    const auto counts = [worker] {
        return readOnThreadOf(worker, [worker] {
            QMap<DWORD, int> counts;
            for (const DWORD id : worker->targets())
                counts.insert(id, worker->watchCount(id));
            return counts;
        });
    };
    // The requests arrive in order, so once the last has come, so have the others.
    EXPECT_TRUE(waitFor([&] { return counts().contains(4); }));
    EXPECT_EQ(counts(), (QMap<DWORD, int>{{1, 1}, {4, 1}}));
}

TEST(KWatchDogObserverTest, IsInertWithoutTheApplication)
{
    KWatchDogMemObserver observer(kOwn);
    observer.start();
    observer.stop();
    EXPECT_EQ(observer.getPid(), kOwn);
}

TEST(KResponseSampleWorkerTest, RecordsItsThreadsHangAsThisProcessBusy)
{
    TestApplication application;
    const auto pid = static_cast<DWORD>(QCoreApplication::applicationPid());
    const QString flagName =
        QStringLiteral("busystatus_%1_%2").arg(QCoreApplication::applicationName(), QString::number(pid));
    const auto flag = [&] { return KRspSamplerHelper::KProcessBusyStatusSettings().value(flagName).toString(); };
    KWatchDogWinHungWorker *worker = application.getWatchDogCore()->winHungWorker();

    auto *sampleWorker = new KResponseSampleWorker(pid);
    sampleWorker->start();
    QSignalSpy changed(sampleWorker, &KWatchDogWindHungObserver::windowHungStateChanged);
    Q_EMIT worker->windowHungStateChanged(pid + 1, true);
    deliver();
    EXPECT_TRUE(flag().isEmpty()) << "another thread's hang is not this one's";

    Q_EMIT worker->windowHungStateChanged(pid, true);
    deliver();
    EXPECT_EQ(flag(), "1");
    Q_EMIT worker->windowHungStateChanged(pid, false);
    deliver();
    EXPECT_EQ(flag(), "0");
    EXPECT_EQ(changed, (QList<QList<QVariant>>{ids(pid, true), ids(pid, false)}));

    delete sampleWorker;
    EXPECT_TRUE(flag().isEmpty());
    EXPECT_EQ(KRspSamplerHelper::getRspTimeOutCount(pid).value(QString::number(pid)), "1");
}

} // namespace
