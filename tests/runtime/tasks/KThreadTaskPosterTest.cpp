#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/runtime/tasks/KThreadTaskPoster.h>

#include <QSemaphore>

#include <atomic>

using namespace tavorin::test;

namespace {

constexpr KThreadTaskLocation kHere(__FILE__, "test", __LINE__);
constexpr int kNeverMs = 3'600'000;

/// Follows one posted function: where it ran, and whether the task that carried it has been deleted.
class Probe
{
public:
    KThreadTask::Function function()
    {
        const auto token = std::make_shared<int>();
        m_token = token;
        return [this, token](const volatile bool &) { m_thread = QThread::currentThread(); };
    }

    /// Whether the task has been deleted.
    [[nodiscard]] bool gone() const { return m_token.expired(); }

    /// Waits for the task's end. Null when it has not run.
    QThread *ranOn() const
    {
        EXPECT_TRUE(waitFor([this] { return m_token.expired(); }));
        return m_thread;
    }

private:
    std::weak_ptr<int> m_token;
    std::atomic<QThread *> m_thread = nullptr;
};

struct ThreadTaskPoster : testing::Test
{
    TestApplication app;
    std::unique_ptr<KThreadTaskPoster> poster = std::make_unique<KThreadTaskPoster>();
};

} // namespace

TEST_F(ThreadTaskPoster, RunsEachTaskOnItsTarget)
{
    Probe own;
    poster->postTask(own.function(), kHere);
    QThread *worker = own.ranOn();
    ASSERT_NE(worker, nullptr);
    ASSERT_NE(worker, app.thread());

    Probe ownDelayed, chosen, chosenDelayed, main, mainDelayed;
    poster->postDelayTask(ownDelayed.function(), 1, kHere);
    KThreadTaskPoster::postThreadTask(chosen.function(), worker, kHere);
    KThreadTaskPoster::postThreadDelayTask(chosenDelayed.function(), 0, worker, kHere);
    poster->postTask(
        [now = main.function(), later = mainDelayed.function()](const volatile bool &) {
            KThreadTaskPoster::postMainThreadTask(now, kHere);
            KThreadTaskPoster::postMainThreadDelayTask(later, 1, kHere);
        },
        kHere);

    for (const Probe *probe : {&ownDelayed, &chosen, &chosenDelayed})
        EXPECT_EQ(probe->ranOn(), worker);
    for (const Probe *probe : {&main, &mainDelayed})
        EXPECT_EQ(probe->ranOn(), app.thread());
}

TEST_F(ThreadTaskPoster, DeletesWithoutRunningWhatIsCancelledOrHasNoTarget)
{
    QThread finished;
    finished.start();
    finished.quit();
    ASSERT_TRUE(finished.wait());

    Probe queued, delayed, released, nowhere, orphaned, late, lateDelayed;
    KThreadTaskPoster::postMainThreadTask(queued.function(), kHere)->cancel();
    poster->postDelayTask(delayed.function(), 1, kHere)->cancel();
    poster->postDelayTask(released.function(), 1, kHere)->setCancelWhenDestroy();
    KThreadTaskPoster::postThreadTask(nowhere.function(), nullptr, kHere);
    KThreadTaskPoster::postThreadDelayTask(orphaned.function(), 1, std::make_unique<QThread>().get(), kHere);
    KThreadTaskPoster::postThreadTask(late.function(), &finished, kHere);
    KThreadTaskPoster::postThreadDelayTask(lateDelayed.function(), 1, &finished, kHere);

    for (const Probe *probe : {&queued, &delayed, &released, &nowhere, &orphaned, &late, &lateDelayed})
        EXPECT_EQ(probe->ranOn(), nullptr);
}

TEST_F(ThreadTaskPoster, AsksItsRunningTaskToStopBeforeGivingItUp)
{
    QSemaphore started;
    std::atomic<bool> wasAsked = false;
    poster->postTask(
        [&](const volatile bool &cancelled) {
            started.release();
            while (!QThread::currentThread()->isInterruptionRequested() && !cancelled)
                QThread::msleep(1);
            wasAsked = QThread::currentThread()->isInterruptionRequested();
        },
        kHere);
    started.acquire();

    poster.reset();
    EXPECT_TRUE(wasAsked);
}

TEST_F(ThreadTaskPoster, AbandonsAStuckWorkerAndDropsItsOtherTasks)
{
    QSemaphore started;
    QSemaphore gate;
    std::atomic<bool> sawCancel = false;
    QPointer<QThread> worker;
    poster->postTask(
        [&](const volatile bool &cancelled) {
            worker = QThread::currentThread();
            started.release();
            gate.acquire();
            sawCancel = cancelled;
        },
        kHere);
    Probe queued, delayed;
    poster->postTask(queued.function(), kHere);
    const auto canceller = poster->postDelayTask(delayed.function(), kNeverMs, kHere);
    started.acquire();

    poster.reset();
    canceller->cancel();
    gate.release();
    EXPECT_EQ(queued.ranOn(), nullptr);
    EXPECT_EQ(delayed.ranOn(), nullptr);
    EXPECT_TRUE(waitFor([&] { return !worker; }));
    EXPECT_TRUE(sawCancel);
}

TEST_F(ThreadTaskPoster, TakesPostsFromManyThreadsAtOnce)
{
    constexpr int kPosters = 8;
    constexpr int kPostsEach = 1000;
    constexpr int kDelaysMs = 3;
    std::atomic<int> ranAtOnce = 0;
    std::atomic<int> ranLater = 0;
    QSemaphore ready;
    QSemaphore go;
    std::vector<std::weak_ptr<int>> tokens(kPosters);
    std::vector<std::unique_ptr<QThread>> posters;
    for (std::weak_ptr<int> &mine : tokens) {
        posters.emplace_back(QThread::create([&] {
            {
                // Each function holds the token: it expires when the last task of this thread has been deleted.
                const auto token = std::make_shared<int>();
                mine = token;
                const KThreadTask::Function now = [&ranAtOnce, token](const volatile bool &) { ++ranAtOnce; };
                const KThreadTask::Function later = [&ranLater, token](const volatile bool &) { ++ranLater; };
                ready.release();
                go.acquire();
                for (int n = 0; n < kPostsEach; ++n) {
                    const auto atOnce = poster->postTask(now, kHere);
                    const auto delayed = poster->postDelayTask(later, n % kDelaysMs, kHere);
                    if (n % 2 != 0) {
                        atOnce->cancel();
                        delayed->cancel();
                    }
                }
            }
            // The delays run out on this thread.
            EXPECT_TRUE(waitFor([&] { return mine.expired(); }));
        }));
        posters.back()->start();
    }
    ready.acquire(kPosters);
    go.release(kPosters);
    for (const auto &thread : posters)
        ASSERT_TRUE(thread->wait());

    // A cancel after the post may come too late for an immediate task, never for a delayed one.
    EXPECT_GE(ranAtOnce, kPosters * kPostsEach / 2);
    EXPECT_LE(ranAtOnce, kPosters * kPostsEach);
    EXPECT_EQ(ranLater, kPosters * kPostsEach / 2);
}

TEST_F(ThreadTaskPoster, DropsTheDelayedTasksOfOtherThreadsWhenItEnds)
{
    QSemaphore posted;
    Probe delayed;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        poster->postDelayTask(delayed.function(), kNeverMs, kHere);
        posted.release();
        // The task is deleted here, by the thread that it lives in.
        EXPECT_TRUE(waitFor([&] { return delayed.gone(); }));
    }));
    thread->start();
    posted.acquire();

    poster.reset();
    ASSERT_TRUE(thread->wait());
    EXPECT_EQ(delayed.ranOn(), nullptr);
}
