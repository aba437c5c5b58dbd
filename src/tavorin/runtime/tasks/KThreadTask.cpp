#include "KThreadTask.h"

#include <QTimer>

#include <algorithm>
#include <atomic>

KThreadTaskCanceller::KThreadTaskCanceller(std::shared_ptr<bool> cancelled)
    : m_cancelled(std::move(cancelled))
{
}

KThreadTaskCanceller::~KThreadTaskCanceller()
{
    if (m_cancelWhenDestroyed)
        cancel();
}

void KThreadTaskCanceller::cancel()
{
    // The flag is a plain bool because task functions take a reference to one.
    std::atomic_ref(*m_cancelled).store(true);
}

void KThreadTaskCanceller::setCancelWhenDestroy()
{
    m_cancelWhenDestroyed = true;
}

KThreadTask::KThreadTask(Function task, const KThreadTaskLocation &location, QThread *thread)
    : m_function(std::move(task))
    , m_cancelled(std::make_shared<bool>(false))
    , m_location(location)
    , m_target(thread)
{
}

QSharedPointer<KThreadTaskCanceller> KThreadTask::getCanceller()
{
    return QSharedPointer<KThreadTaskCanceller>(new KThreadTaskCanceller(m_cancelled));
}

QSharedPointer<KThreadTaskCanceller> KThreadTask::post()
{
    auto canceller = getCanceller();
    QThread *target = m_target;
    // A finished thread would hold the task for ever: its event loop deletes nothing any more.
    if (!target || target->isFinished() || isCancelled()) {
        deleteLater();
        return canceller;
    }

    connect(target, &QThread::finished, this, &QObject::deleteLater);
    // The queued call moves with the object. The move comes last, as the target may delete the task at once.
    QMetaObject::invokeMethod(this, &KThreadTask::runOnThread, Qt::QueuedConnection);
    moveToThread(target);
    return canceller;
}

QSharedPointer<KThreadTaskCanceller> KThreadTask::postAfter(int delayMs)
{
    QTimer::singleShot(std::max(delayMs, 0), Qt::PreciseTimer, this, &KThreadTask::onDelayRun);
    return getCanceller();
}

bool KThreadTask::isCancelled() const
{
    return std::atomic_ref(*m_cancelled).load();
}

void KThreadTask::onDelayRun()
{
    Q_EMIT delayRunBegin(this);
    post();
}

void KThreadTask::runOnThread()
{
    if (!isCancelled())
        m_function(*m_cancelled);
    deleteLater();
}

#include "moc_KThreadTask.cpp"
