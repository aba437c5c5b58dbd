#pragma once

#include <tavorin/Export.h>
#include <tavorin/diag/watchdog/KWatchDogTypes.h>

#include <QObject>
#include <QPointer>

class KWatchDogWinHungWorker;

/// Tells when the top-level window of thread `tid` stops answering (see KWatchDogUtils::isThreadWindowHung()),
/// checked every five seconds on the watchdog's thread. Make it on a thread with an event loop, normally the GUI
/// thread, where its signals come: a thread that watches its own window hears of the hang once it answers again.
/// It stays inert when it is made without the application object.
class TAVORIN_EXPORT KWatchDogWindHungObserver : public QObject
{
    Q_OBJECT

public:
    /// Watches nothing before start().
    explicit KWatchDogWindHungObserver(DWORD tid);
    /// Stops watching.
    ~KWatchDogWindHungObserver() override;

    /// The thread watched.
    [[nodiscard]] DWORD getTid() const;

Q_SIGNALS:
    /// At every check while the window is hung.
    void windowHung(DWORD tid);
    /// Once for each change, the first when the window is first found hung.
    void windowHungStateChanged(DWORD tid, bool hung);

public Q_SLOTS:
    /// Watches the thread; a second call does nothing.
    void start();
    /// Stops watching; start() may watch again.
    void stop();

protected Q_SLOTS:
    /// Logs and tells on the worker's news of this thread.
    virtual void onWindowHung(DWORD tid);
    /// Tells on the worker's news of this thread.
    virtual void onWindowHungStateChanged(DWORD tid, bool hung);

private:
    QPointer<KWatchDogWinHungWorker> m_worker;
    const DWORD m_tid;
    bool m_started = false;
};
