#pragma once

#include <tavorin/Export.h>
#include <tavorin/diag/watchdog/KWatchDogTypes.h>

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>

class QThread;
class KWatchDogGdiWorker;
class KWatchDogMemWorker;
class KWatchDogWinHungWorker;
class KWatchDogWorkerBase;

/// The process's watchdog, made by the application object. It owns the watchdog thread and one worker for each kind
/// of trouble, all living on that thread; the observers (KWatchDogGdiObserver and its kin) register their ids here and
/// listen to the workers. The thread starts when the first worker is asked for, so a process that watches nothing has
/// neither thread nor timer; it ends with stop(), on the application's aboutToQuit().
///
/// The slots run on the thread that owns the core; the getters may be called from any thread.
class TAVORIN_AUTOTEST_EXPORT KWatchDogCore : public QObject
{
    Q_OBJECT

public:
    explicit KWatchDogCore(QObject *parent);
    ~KWatchDogCore() override;

    /// Each makes its worker on first use and starts the thread; null never.
    [[nodiscard]] KWatchDogGdiWorker *gdiWorker();
    [[nodiscard]] KWatchDogWinHungWorker *winHungWorker();
    [[nodiscard]] KWatchDogMemWorker *memWorker();

public Q_SLOTS:
    /// Ends the thread and deletes the workers; requests that wait for the thread stay. A worker asked for later
    /// starts all again.
    void stop();

    /// Until the thread has started, adds wait in arrival order and a remove cancels the first equal add.
    void addGdiWatchTarget(DWORD pid);
    void removeGdiWatchTarget(DWORD pid);
    void addWinHungWatchTarget(DWORD tid);
    void removeWinHungWatchTarget(DWORD tid);
    void addMemoryWatchTarget(DWORD pid);
    void removeMemoryWatchTarget(DWORD pid);

private Q_SLOTS:
    void onThreadStarted();

private:
    enum class Kind { WindowHung, Gdi, Memory };
    struct Request
    {
        DWORD target;
        Kind kind;
        friend bool operator==(const Request &, const Request &) = default;
    };

    template<typename Worker>
    Worker *worker(QPointer<Worker> &pointer);
    void add(Request request);
    void remove(Request request);
    /// The mutex is held.
    void forward(Request request, void (KWatchDogWorkerBase::*change)(DWORD));

    QThread *const m_thread;
    QMutex m_mutex;
    bool m_started = false;
    QPointer<KWatchDogGdiWorker> m_gdiWorker;
    QPointer<KWatchDogWinHungWorker> m_winHungWorker;
    QPointer<KWatchDogMemWorker> m_memWorker;
    QList<Request> m_pending;
};
