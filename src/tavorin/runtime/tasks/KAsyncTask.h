#pragma once

#include <tavorin/runtime/tasks/KRunnable.h>

namespace tavorin {

/// Background work for a KAsyncScheduler. Only doRun() is called on a pool thread; all else happens on the thread
/// that the task lives in.
class TAVORIN_EXPORT KAsyncTask : public KRunnable
{
    Q_OBJECT

public:
    /// The work. If it takes long it should return once QThread::isInterruptionRequested() holds for its thread,
    /// and own all that it touches: a scheduler that stops waits only briefly, then leaves it running.
    virtual void doRun() = 0;
    /// Called after each run, before signalRunComplete().
    virtual void onRunComplete();
    /// Asked after each run. True asks for another one, no sooner than `delayMs` from now. The default is false.
    virtual bool needRunAgain(int &delayMs);

    /// Calls doRun() and reports the completion to the task's own thread.
    void run() override;

Q_SIGNALS:
    /// A run is over; emitted on the task's own thread.
    void signalRunComplete();

private Q_SLOTS:
    // Misspelt, but a name that the suite's modules can see in the meta-object.
    void _onRunCompete();
};

} // namespace tavorin
