#pragma once

#include <tavorin/diag/watchdog/KWatchDogWindHungObserver.h>

/// A hung-window observer that records its thread's state as this process's busy flag and counter, as
/// KResponseSampler does (see KRspSamplerHelper): a hung window counts as busy. Make it on the GUI thread for that
/// thread's id and call start().
class TAVORIN_EXPORT KResponseSampleWorker : public KWatchDogWindHungObserver
{
    Q_OBJECT

public:
    /// Watches nothing before start().
    explicit KResponseSampleWorker(DWORD tid);
    /// Removes this process's busy flag and stops watching.
    ~KResponseSampleWorker() override;

protected Q_SLOTS:
    /// Records the change as the busy flag, then tells it on.
    void onWindowHungStateChanged(DWORD tid, bool hung) override;
};
