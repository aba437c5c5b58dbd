#pragma once

#include <tavorin/Export.h>
#include <tavorin/diag/watchdog/KWatchDogTypes.h>

#include <QObject>
#include <QPointer>

class KWatchDogMemWorker;

/// Tells when process `pid` uses too much memory, and when the whole system does. Its working set or its page-file
/// use (anonymous and swapped-out memory) above the common setting "memhold_l2" (default 3 GiB on a 64-bit system,
/// else 2 GiB) on three checks in a row raises memoryHigh(), and again at each later check while it lasts. Above
/// "memhold_l1" (1.5 GiB, else 1 GiB) the checks come more often. Make it on a thread with an event loop, normally
/// the GUI thread, where its signals come. It stays inert when it is made without the application object.
class TAVORIN_EXPORT KWatchDogMemObserver : public QObject
{
    Q_OBJECT

public:
    /// Watches nothing before start().
    explicit KWatchDogMemObserver(DWORD pid);
    /// Stops watching.
    ~KWatchDogMemObserver() override;

    /// The process watched.
    [[nodiscard]] DWORD getPid() const;

Q_SIGNALS:
    /// The process uses too much memory; see the class.
    void memoryHigh(DWORD pid);
    /// At every check while 96 % or more of the system's memory is in use, whatever the process uses; every started
    /// memory observer of the process raises it.
    void globalMemoryHigh();

public Q_SLOTS:
    /// Watches the process; a second call does nothing.
    void start();
    /// Stops watching; start() may watch again.
    void stop();

protected Q_SLOTS:
    /// Logs and tells on the worker's news of this process.
    void onMemoryHigh(DWORD pid);

private:
    QPointer<KWatchDogMemWorker> m_worker;
    const DWORD m_pid;
    bool m_started = false;
};
