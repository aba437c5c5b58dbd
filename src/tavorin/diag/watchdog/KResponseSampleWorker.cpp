#include "KResponseSampleWorker.h"
#include "KRspSamplerHelper.h"
#include "RspBusyStatus_p.h"

#include <QCoreApplication>

KResponseSampleWorker::KResponseSampleWorker(DWORD tid)
    : KWatchDogWindHungObserver(tid)
{
}

KResponseSampleWorker::~KResponseSampleWorker()
{
    KRspSamplerHelper::removeProcessBusyStatus(QCoreApplication::applicationPid());
}

void KResponseSampleWorker::onWindowHungStateChanged(DWORD tid, bool hung)
{
    if (tid != getTid())
        return;
    KRspSamplerHelper::setProcessBusyStatus(hung, /*force=*/false);
    Q_EMIT windowHungStateChanged(tid, hung);
}
