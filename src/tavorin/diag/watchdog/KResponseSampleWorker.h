#pragma once

#include <tavorin/diag/watchdog/KWatchDogWindHungObserver.h>

/// A hung-window observer that records its thread's state as this process's busy flag and counter, as
/// KResponseSampler does (see KRspSamplerHelper): a hung window counts as busy. Make it on the GUI thread for that
/// thread's id and call start().
class TAVORIN_EXPORT KResponseSampleWorker : public KWatchDogWindHungObserver
{
    Q_OBJECT

public:
    explicit KResponseSampleWorker(DWORD tid);
    /// Removes this process's busy flag and stops watching.
    ~KResponseSampleWorker() override;

protected Q_SLOTS:
    void onWindowHungStateChanged(DWORD tid, bool hung) override;
};
