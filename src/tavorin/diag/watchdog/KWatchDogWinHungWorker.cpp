#include "KWatchDogWinHungWorker_p.h"

#include <tavorin/diag/watchdog/KWatchDogUtils.h>

void KWatchDogWinHungWorker::removeTarget(DWORD tid)
{
    KWatchDogWorkerBase::removeTarget(tid);
    if (watchCount(tid) == 0)
        m_hung.remove(tid);
}

void KWatchDogWinHungWorker::check(DWORD tid)
{
    const bool wasHung = m_hung.value(tid);
    const bool hung = isHung(tid);
    if (hung)
        Q_EMIT windowHung(tid);
    if (hung != wasHung) {
        m_hung.insert(tid, hung);
        Q_EMIT windowHungStateChanged(tid, hung);
    }
}

bool KWatchDogWinHungWorker::isHung(DWORD tid) const
{
    return KWatchDogUtils::isThreadWindowHung(tid);
}

#include "moc_KWatchDogWinHungWorker_p.cpp"
