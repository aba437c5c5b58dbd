#include "KAsyncTask.h"

#include <QPointer>

namespace tavorin {

void KAsyncTask::onRunComplete() { }

bool KAsyncTask::needRunAgain(int &delayMs)
{
    delayMs = 0;
    return false;
}

void KAsyncTask::run()
{
    doRun();
    QMetaObject::invokeMethod(this, &KAsyncTask::_onRunCompete, Qt::QueuedConnection);
}

void KAsyncTask::_onRunCompete()
{
    // The hook may stop the scheduler, which deletes its tasks.
    const QPointer<KAsyncTask> alive(this);
    onRunComplete();
    if (alive)
        Q_EMIT signalRunComplete();
}

} // namespace tavorin

#include "moc_KAsyncTask.cpp"
