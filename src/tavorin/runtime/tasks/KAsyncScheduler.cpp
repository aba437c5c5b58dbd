#include "KAsyncScheduler.h"

#include <tavorin/runtime/tasks/KThreadPool.h>
#include <tavorin/runtime/tasks/Threads_p.h>

#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace tavorin {
namespace {

constexpr std::chrono::milliseconds kGlobalStopWait(200);
constexpr int kRerunSlackMs = 100;
constexpr int kMaxRerunDelayMs = std::numeric_limits<int>::max() - kRerunSlackMs;

struct Rerun
{
    QPointer<KAsyncTask> task;
    QDeadlineTimer due;
};

} // namespace

class KAsyncSchedulerPrivate
{
public:
    void dropReruns(const KAsyncTask *task)
    {
        std::erase_if(reruns, [task](const Rerun &rerun) { return rerun.task == task; });
    }

    std::unique_ptr<KThreadPool> pool;
    std::vector<Rerun> reruns;
};

KAsyncScheduler::KAsyncScheduler(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<KAsyncSchedulerPrivate>())
{
}

KAsyncScheduler::~KAsyncScheduler()
{
    KAsyncScheduler::stop();
}

bool KAsyncScheduler::start(int maxThreads, int waitMs)
{
    if (!d->pool)
        d->pool = std::make_unique<KThreadPool>(this, maxThreads, QString(), waitMs);
    return true;
}

bool KAsyncScheduler::startAsGlobalOne()
{
    return start(QThread::idealThreadCount(), int(shutdownWait(kGlobalStopWait).count()));
}

void KAsyncScheduler::stop()
{
    if (!d->pool)
        return;

    // Tasks between two runs go back to the pool, which alone knows whether another run of theirs still executes.
    d->pool->close();
    for (Rerun &rerun : std::exchange(d->reruns, {})) {
        if (rerun.task && rerun.task->deleteWhenFinished())
            d->pool->addTask(rerun.task);
        else
            d->reruns.push_back(std::move(rerun));
    }
    d->pool.reset();
}

bool KAsyncScheduler::isStarted()
{
    return d->pool != nullptr;
}

bool KAsyncScheduler::addTask(KAsyncTask *task)
{
    if (!d->pool || !task)
        return false;
    connect(task, &KAsyncTask::signalRunComplete, this, &KAsyncScheduler::onRunComplete, Qt::UniqueConnection);
    d->pool->addTask(task);
    return true;
}

bool KAsyncScheduler::deleteTask(KAsyncTask *task)
{
    if (!d->pool || !task)
        return false;
    d->pool->removeTask(task);
    d->dropReruns(task);
    return true;
}

void KAsyncScheduler::onRunComplete()
{
    // A run that the pool does not know belongs to an earlier one, whose stop has dealt with the task.
    auto *task = qobject_cast<KAsyncTask *>(sender());
    if (!task || !d->pool || !d->pool->acknowledgeRun(task))
        return;

    int delayMs = 0;
    if (task->needRunAgain(delayMs)) {
        runAgainAfter(task, std::clamp(delayMs, 0, kMaxRerunDelayMs));
    } else if (task->deleteWhenFinished() && !(d->pool && d->pool->holdsTask(task))) {
        d->dropReruns(task);
        task->deleteLater();
    }
}

void KAsyncScheduler::runAgainAfter(KAsyncTask *task, int delayMs)
{
    // A coarse timer may fire before the run is due, and nothing would look at it again.
    d->reruns.push_back({task, QDeadlineTimer(delayMs, Qt::PreciseTimer)});
    QTimer::singleShot(delayMs + kRerunSlackMs, Qt::PreciseTimer, this, &KAsyncScheduler::onRunPendingTasks);
}

void KAsyncScheduler::onRunPendingTasks()
{
    for (Rerun &rerun : std::exchange(d->reruns, {})) {
        if (!rerun.due.hasExpired())
            d->reruns.push_back(std::move(rerun));
        else if (rerun.task)
            addTask(rerun.task);
    }
}

} // namespace tavorin

#include "moc_KAsyncScheduler.cpp"
