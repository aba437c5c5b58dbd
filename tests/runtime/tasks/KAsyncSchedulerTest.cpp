#include <support/Test.h>
#include <support/TestApplication.h>

#include <tavorin/runtime/tasks/KAsyncScheduler.h>
#include <tavorin/runtime/tasks/KThreadPool.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>

#include <atomic>

using namespace tavorin;
using namespace tavorin::test;

namespace {

constexpr int kNoLimit = 0;
constexpr int kShortWaitMs = 1;

/// What happened to a task; it outlives the task.
struct Story
{
    std::atomic<int> runs = 0;
    int completions = 0;
    int deletions = 0;
};

class Task : public KAsyncTask
{
public:
    explicit Task(
        Story &story, std::function<void()> work = [] {})
        : m_story(story)
        , m_work(std::move(work))
    {
    }
    ~Task() override { ++m_story.deletions; }

    bool deleteWhenFinished() override { return owned; }

    void doRun() override
    {
        EXPECT_NE(QThread::currentThread(), thread());
        ++m_story.runs;
        m_work();
    }

    void onRunComplete() override
    {
        EXPECT_EQ(QThread::currentThread(), thread());
        ++m_story.completions;
    }

    bool needRunAgain(int &delayMs) override
    {
        delayMs = rerunDelayMs;
        return reruns-- > 0;
    }

    bool owned = true;
    int reruns = 0;
    int rerunDelayMs = 0;

private:
    Story &m_story;
    std::function<void()> m_work;
};

struct AsyncScheduler : testing::Test
{
    /// Occupies a pool thread until `gate` is released.
    void addBlocker()
    {
        scheduler.addTask(new Task(blocker, [this] { gate.acquire(); }));
    }

    TestApplication app;
    QSemaphore gate;
    Story blocker;
    Story story;
    KAsyncScheduler scheduler;
};

} // namespace

TEST_F(AsyncScheduler, TakesTasksOnlyWhileStarted)
{
    Task task(story);
    task.owned = false;
    EXPECT_FALSE(scheduler.addTask(&task));
    EXPECT_FALSE(scheduler.deleteTask(&task));

    for (const int round : {1, 2}) {
        ASSERT_TRUE(scheduler.start(0, kNoLimit));
        EXPECT_FALSE(scheduler.addTask(nullptr));
        EXPECT_TRUE(scheduler.addTask(&task));
        ASSERT_TRUE(waitFor([&] { return story.completions == round; }));
        scheduler.stop();
        EXPECT_FALSE(scheduler.isStarted());
    }
    EXPECT_EQ(story.deletions, 0);
}

TEST_F(AsyncScheduler, RunsInOrderAndLeavesNoThreadBehind)
{
    scheduler.start(1, kNoLimit);
    auto *pool = scheduler.findChild<KThreadPool *>();
    QSignalSpy drained(pool, &KThreadPool::signalNoWaitingTask);
    QSignalSpy finished(pool, &KThreadPool::signalAllTasksFinished);

    addBlocker();
    ASSERT_TRUE(waitFor([&] { return blocker.runs == 1; }));
    QVector<int> order;
    QPointer<QThread> worker;
    for (const int number : {1, 2, 3}) {
        scheduler.addTask(new Task(story, [&, number] {
            order += number;
            worker = QThread::currentThread();
        }));
    }
    gate.release();

    ASSERT_TRUE(waitFor([&] { return story.deletions == 3 && !worker; }));
    EXPECT_EQ(order, (QVector{1, 2, 3}));
    EXPECT_EQ(drained.count(), 2);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(AsyncScheduler, StrandsNoTaskThatArrivesWhileTheThreadLeaves)
{
    // The thread looks for work again 10 ms after a task; the adds are spread around that moment.
    constexpr int kRounds = 150;
    scheduler.start(1, kNoLimit);
    for (int round = 0; round < kRounds; ++round) {
        scheduler.addTask(new Task(story, [this] { gate.release(); }));
        ASSERT_TRUE(gate.tryAcquire(1, std::chrono::milliseconds(kPatience).count())) << round;
        QThread::usleep(9900 + 2 * round);
    }
    EXPECT_TRUE(waitFor([&] { return story.deletions == kRounds; }));
}

TEST_F(AsyncScheduler, DeletesARepeatedTaskOnceAfterItsLastRun)
{
    scheduler.start(1, kNoLimit);
    auto *task = new Task(story);
    task->reruns = 2;
    scheduler.addTask(task);
    ASSERT_TRUE(waitFor([&] { return story.deletions == 1; }));
    EXPECT_EQ(story.runs, 3);

    Story twice;
    task = new Task(twice);
    scheduler.addTask(task);
    addBlocker();
    scheduler.addTask(task);
    ASSERT_TRUE(waitFor([&] { return twice.completions == 1; }));
    EXPECT_EQ(twice.deletions, 0);
    gate.release();
    ASSERT_TRUE(waitFor([&] { return twice.deletions == 1; }));
    EXPECT_EQ(twice.completions, 2);
}

TEST_F(AsyncScheduler, LosesNoRerunAfterALongDelay)
{
    // From about two seconds on, a coarse timer can be early by more than the slack.
    constexpr int kTasks = 20;
    constexpr int kDelayMs = 5000;
    scheduler.start(kTasks, kNoLimit);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kTasks; ++i) {
        auto *task = new Task(story, [&, first = true]() mutable {
            EXPECT_TRUE(std::exchange(first, false) || clock.elapsed() >= kDelayMs);
        });
        task->reruns = 1;
        task->rerunDelayMs = kDelayMs + 25 * i;
        scheduler.addTask(task);
    }
    ASSERT_TRUE(waitFor([&] { return story.deletions == kTasks; }));
    EXPECT_EQ(story.runs, 2 * kTasks);
}

TEST_F(AsyncScheduler, WithdrawsWaitingRunsAndReruns)
{
    scheduler.start(1, kNoLimit);
    Task task(story);
    task.reruns = 1;
    scheduler.addTask(&task);
    ASSERT_TRUE(waitFor([&] { return story.completions == 1; }));
    addBlocker();
    scheduler.addTask(&task);
    scheduler.addTask(&task);

    EXPECT_TRUE(scheduler.deleteTask(&task));
    gate.release();
    // The re-run of this later task would come after that of the withdrawn one.
    Story later;
    auto *marker = new Task(later);
    marker->reruns = 1;
    scheduler.addTask(marker);
    ASSERT_TRUE(waitFor([&] { return later.deletions == 1; }));
    scheduler.stop();
    EXPECT_EQ(story.runs, 1);
    EXPECT_EQ(story.deletions, 0);
}

TEST_F(AsyncScheduler, StopDeletesEachOfItsTasksOnce)
{
    scheduler.start(1, kNoLimit);
    Task *const tasks[] = {new Task(story), new Task(story)};
    for (Task *task : tasks) {
        task->reruns = 1;
        task->rerunDelayMs = std::numeric_limits<int>::max();
        scheduler.addTask(task);
    }
    ASSERT_TRUE(waitFor([&] { return story.completions == 2; }));
    scheduler.addTask(new Task(blocker, [] {
        while (!QThread::currentThread()->isInterruptionRequested())
            QThread::msleep(1);
    }));
    scheduler.addTask(tasks[0]);
    scheduler.addTask(tasks[0]);
    ASSERT_TRUE(waitFor([&] { return blocker.runs == 1; }));

    scheduler.stop();
    EXPECT_EQ(story.runs, 2);
    EXPECT_EQ(story.deletions, 2);
    EXPECT_EQ(blocker.deletions, 1);
}

TEST_F(AsyncScheduler, StopLeavesAStuckTaskAliveUntilItReturns)
{
    scheduler.start(2, kShortWaitMs);
    auto *task = new Task(story, [this] { gate.acquire(); });
    task->reruns = 1;
    scheduler.addTask(task);
    scheduler.addTask(task);
    ASSERT_TRUE(waitFor([&] { return story.runs == 2; }));

    scheduler.stop();
    scheduler.start(1, kNoLimit);
    gate.release();
    ASSERT_TRUE(waitFor([&] { return story.completions == 1; }));
    EXPECT_EQ(story.deletions, 0);
    gate.release();
    ASSERT_TRUE(waitFor([&] { return story.deletions == 1; }));
    EXPECT_EQ(story.runs, 2);
}

TEST(ThreadPool, DeletesOnceWhatAsksQRunnableToDeleteIt)
{
    struct Runnable : KRunnable
    {
        Runnable(Story &story, bool owned)
            : story(story)
            , owned(owned)
        {
            setAutoDelete(true);
        }
        ~Runnable() override { ++story.deletions; }
        bool deleteWhenFinished() override { return owned; }
        void run() override
        {
            EXPECT_EQ(QThread::currentThread()->objectName(), "named");
            ++story.runs;
        }

        Story &story;
        const bool owned;
    };

    const TestApplication app;
    Story story;
    {
        KThreadPool pool(nullptr, 1, "named", kNoLimit);
        auto *twice = new Runnable(story, false);
        pool.addTask(twice);
        pool.addTask(twice);
        pool.addTask(new Runnable(story, true));
        ASSERT_TRUE(waitFor([&] { return story.deletions == 2; }));
    }
    EXPECT_EQ(story.runs, 3);
    EXPECT_EQ(story.deletions, 2);
}

TAVORIN_TEST_ROLE(exitWithStuckTask)
{
    static Story story;
    TestApplication app;
    app.asyncScheduler()->addTask(new Task(story, []() noexcept {
        for (;;)
            QThread::sleep(1);
    }));
    EXPECT_TRUE(waitFor([] { return story.runs == 1; }));
    app.runAndQuit();
    return 0;
}

TEST(GlobalScheduler, LetsTheProcessExitWithAStuckTask)
{
    EXPECT_EQ(runRole("exitWithStuckTask").exitCode, 0);
}
