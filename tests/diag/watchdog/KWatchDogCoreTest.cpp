#include "WatchDogTestSupport.h"

#include <support/TestApplication.h>
#include <support/Wait.h>

#include <tavorin/diag/watchdog/KWatchDogCore_p.h>
#include <tavorin/diag/watchdog/KWatchDogGdiWorker_p.h>
#include <tavorin/diag/watchdog/KWatchDogMemObserver.h>
#include <tavorin/diag/watchdog/KWatchDogMemWorker_p.h>

#include <QTimer>

#include <gtest/gtest.h>

using namespace tavorin::test;

namespace {

const QByteArray kThreadName = "KWatchDog";

/// A worker's counts of its targets and whether its timer runs, read on its thread.
struct Watch
{
    QHash<DWORD, int> counts;
    bool ticking = false;
    friend bool operator==(const Watch &, const Watch &) = default;
};

Watch watchOf(KWatchDogWorkerBase *worker)
{
    return readOnThreadOf(worker, [worker] {
        Watch watch;
        for (const DWORD id : worker->targets())
            watch.counts.insert(id, worker->watchCount(id));
        watch.ticking = worker->timer() && worker->timer()->isActive();
        return watch;
    });
}

std::ostream &operator<<(std::ostream &stream, const Watch &watch)
{
    stream << "ticking " << watch.ticking;
    for (auto count = watch.counts.cbegin(); count != watch.counts.cend(); ++count)
        stream << ", " << count.key() << " x" << count.value();
    return stream;
}

int argc = 1;
char programName[] = "watchdog";
char *argv[] = {programName, nullptr};

TEST(KWatchDogWorkerTest, CountsEachAddAndTicksWhileWatching)
{
    QCoreApplication application(argc, argv);
    KWatchDogGdiWorker worker;
    EXPECT_EQ(worker.timer(), nullptr);

    worker.addTarget(5);
    worker.addTarget(5);
    worker.removeTarget(6); // never added
    worker.removeTarget(5);
    EXPECT_EQ(worker.watchCount(5), 1);
    ASSERT_TRUE(worker.timer()->isActive());
    EXPECT_EQ(worker.timer()->intervalAsDuration(), std::chrono::milliseconds(5000));

    worker.removeTarget(5);
    EXPECT_TRUE(worker.targets().isEmpty());
    EXPECT_FALSE(worker.timer()->isActive());
    worker.addTarget(7);
    EXPECT_TRUE(worker.timer()->isActive());
}

TEST(KWatchDogCoreTest, HasNoThreadUntilSomethingIsObserved)
{
    TestApplication application;
    KWatchDogCore *core = application.getWatchDogCore();
    ASSERT_NE(core, nullptr);
    EXPECT_FALSE(hasThreadNamed(kThreadName));

    {
        KWatchDogMemObserver observer(QCoreApplication::applicationPid());
        EXPECT_TRUE(waitFor([] { return hasThreadNamed(kThreadName); }));
        observer.start();
    }
    TestApplication::runAndQuit();
    // The system may list a thread for a moment after it has finished.
    EXPECT_TRUE(waitFor([] { return !hasThreadNamed(kThreadName); })) << "the thread ends with the application's quit";
}

TEST(KWatchDogCoreTest, QueuesAddsUntilTheThreadHasStarted)
{
    TestApplication application;
    KWatchDogCore *core = application.getWatchDogCore();
    KWatchDogMemWorker *worker = core->memWorker();

    // The news that the thread runs comes through this thread's events, so these wait for it.
    core->addMemoryWatchTarget(7);
    core->addMemoryWatchTarget(8);
    core->addMemoryWatchTarget(7);
    core->removeMemoryWatchTarget(8);
    core->removeMemoryWatchTarget(9);
    core->removeGdiWatchTarget(7); // of another kind
    core->addGdiWatchTarget(10); // for a worker that nobody asked for
    EXPECT_EQ(watchOf(worker), Watch{});

    EXPECT_TRUE(waitFor([&] { return watchOf(worker) == Watch{{{7, 2}}, true}; })) << watchOf(worker);
    core->removeMemoryWatchTarget(7);
    EXPECT_TRUE(waitFor([&] { return watchOf(worker) == Watch{{{7, 1}}, true}; })) << watchOf(worker);
    core->removeMemoryWatchTarget(7);
    EXPECT_TRUE(waitFor([&] { return watchOf(worker) == Watch{{}, false}; })) << watchOf(worker);
}

TEST(KWatchDogCoreTest, StartsAfreshAfterStop)
{
    TestApplication application;
    KWatchDogCore *core = application.getWatchDogCore();
    const QPointer<KWatchDogMemWorker> first = core->memWorker();
    core->stop();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(waitFor([] { return !hasThreadNamed(kThreadName); }));

    // What comes while no thread runs waits for the next.
    core->addMemoryWatchTarget(3);
    KWatchDogMemWorker *second = core->memWorker();
    EXPECT_TRUE(waitFor([&] { return watchOf(second) == Watch{{{3, 1}}, true}; })) << watchOf(second);
}

} // namespace
