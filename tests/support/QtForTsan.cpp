// The system's Qt is not built with ThreadSanitizer and synchronises through futexes, which the sanitizer cannot see:
// it would report everything that a Qt lock guards or that an event carries to another thread. Linked into every
// program of a build with ThreadSanitizer, the definitions below stand in front of Qt's own, call them and tell the
// sanitizer what they have done.

#include <QCoreApplication>
#include <QMutex>
#include <QReadWriteLock>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QThreadStorage>
#include <QTimer>
#include <QWaitCondition>

#include <dlfcn.h>
#include <functional>
#include <sanitizer/tsan_interface.h>

/// Calls Qt's own definition of the function with the mangled name `symbol`. `this` is an ordinary first argument.
#define CALL_QT(Result, symbol, ...) \
    [](auto... arguments) { \
        static void *const function = ::dlsym(RTLD_NEXT, symbol); \
        return reinterpret_cast<Result (*)(decltype(arguments)...)>(function)(arguments...); \
    }(__VA_ARGS__)

// The hook behind QtTest's signal log. Unlike a definition of ours, it also sees the signals that Qt itself emits.
struct QSignalSpyCallbackSet
{
    void (*signalBegins)(QObject *sender, int index, void **arguments);
    void (*slotBegins)(QObject *receiver, int index, void **arguments);
    void (*signalEnds)(QObject *sender, int index);
    void (*slotEnds)(QObject *receiver, int index);
};
Q_CORE_EXPORT void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet *callbacks);

namespace {

// A sender does not know which threads it reaches, so all hand-overs share one address: whatever precedes any of them
// counts as done for the next event of every thread. That can hide a race between two busy event loops.
char handOvers;

void handOver()
{
    __tsan_release(&handOvers);
}

void takeOver()
{
    __tsan_acquire(&handOvers);
}

bool acquiredIf(bool succeeded, void *address)
{
    if (succeeded)
        __tsan_acquire(address);
    return succeeded;
}

/// Kept in a thread's storage, which is the last thing that Qt clears before the thread counts as finished.
struct ThreadEnd
{
    ~ThreadEnd() { handOver(); }
};

void onSignal(QObject *sender, int, void **)
{
    static auto &threadEnds = *new QThreadStorage<ThreadEnd>;
    if (qobject_cast<QThread *>(sender) && sender == QThread::currentThread()) {
        // A thread's own `finished` follows whatever asked its event loop to end, and runs direct connections.
        takeOver();
        threadEnds.localData();
    }
    handOver();
}

bool onEvent(void **)
{
    takeOver();
    return false;
}

void installHooks()
{
    static QSignalSpyCallbackSet callbacks{.signalBegins = &onSignal};
    qt_register_signal_spy_callbacks(&callbacks);
    QInternal::registerCallback(QInternal::EventNotifyCallback, &onEvent);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installHooks)

void QMutex::lock() noexcept
{
    CALL_QT(void, "_ZN6QMutex4lockEv", this);
    __tsan_acquire(this);
}

bool QMutex::tryLock(int timeout) noexcept
{
    return acquiredIf(CALL_QT(bool, "_ZN6QMutex7tryLockEi", this, timeout), this);
}

void QMutex::unlock() noexcept
{
    __tsan_release(this);
    CALL_QT(void, "_ZN6QMutex6unlockEv", this);
}

bool QWaitCondition::wait(QMutex *mutex, QDeadlineTimer deadline)
{
    __tsan_release(mutex);
    const bool woken = CALL_QT(bool, "_ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer", this, mutex, deadline);
    __tsan_acquire(mutex);
    return woken;
}

void QReadWriteLock::lockForRead()
{
    CALL_QT(void, "_ZN14QReadWriteLock11lockForReadEv", this);
    __tsan_acquire(this);
}

void QReadWriteLock::lockForWrite()
{
    CALL_QT(void, "_ZN14QReadWriteLock12lockForWriteEv", this);
    __tsan_acquire(this);
}

void QReadWriteLock::unlock()
{
    __tsan_release(this);
    CALL_QT(void, "_ZN14QReadWriteLock6unlockEv", this);
}

void QSemaphore::acquire(int count)
{
    CALL_QT(void, "_ZN10QSemaphore7acquireEi", this, count);
    __tsan_acquire(this);
}

bool QSemaphore::tryAcquire(int count, int timeout)
{
    return acquiredIf(CALL_QT(bool, "_ZN10QSemaphore10tryAcquireEii", this, count, timeout), this);
}

void QSemaphore::release(int count)
{
    __tsan_release(this);
    CALL_QT(void, "_ZN10QSemaphore7releaseEi", this, count);
}

bool QThread::wait(QDeadlineTimer deadline)
{
    return acquiredIf(CALL_QT(bool, "_ZN7QThread4waitE14QDeadlineTimer", this, deadline), &handOvers);
}

bool QThread::wait(unsigned long time)
{
    return acquiredIf(CALL_QT(bool, "_ZN7QThread4waitEm", this, time), &handOvers);
}

void QThread::exit(int returnCode)
{
    handOver();
    CALL_QT(void, "_ZN7QThread4exitEi", this, returnCode);
}

// Qt's own quit() calls exit() inside its library, where no definition of ours is seen.
void QThread::quit()
{
    handOver();
    CALL_QT(void, "_ZN7QThread4quitEv", this);
}

void QThreadPool::start(QRunnable *runnable, int priority)
{
    QRunnable *const announced = QRunnable::create([runnable] {
        takeOver();
        const bool isOwned = runnable->autoDelete();
        runnable->run();
        if (isOwned)
            delete runnable;
    });
    handOver();
    CALL_QT(void, "_ZN11QThreadPool5startEP9QRunnablei", this, announced, priority);
}

// Qt forwards this overload to the one above inside its own library, where no definition of ours is seen.
void QThreadPool::start(std::function<void()> functionToRun, int priority)
{
    start(QRunnable::create(std::move(functionToRun)), priority);
}

void QCoreApplication::postEvent(QObject *receiver, QEvent *event, int priority)
{
    handOver();
    CALL_QT(void, "_ZN16QCoreApplication9postEventEP7QObjectP6QEventi", receiver, event, priority);
}

bool QMetaObject::invokeMethodImpl(QObject *object, QtPrivate::QSlotObjectBase *slot, Qt::ConnectionType type,
                                   void *result)
{
    handOver();
    return CALL_QT(bool,
                   "_ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv",
                   object, slot, type, result);
}

void QTimer::singleShotImpl(int delayMs, Qt::TimerType type, const QObject *receiver, QtPrivate::QSlotObjectBase *slot)
{
    handOver();
    CALL_QT(void, "_ZN6QTimer14singleShotImplEiN2Qt9TimerTypeEPK7QObjectPN9QtPrivate15QSlotObjectBaseE", delayMs, type,
            receiver, slot);
}

void QObject::moveToThread(QThread *thread)
{
    handOver();
    CALL_QT(void, "_ZN7QObject12moveToThreadEP7QThread", this, thread);
}

void QObject::deleteLater()
{
    handOver();
    CALL_QT(void, "_ZN7QObject11deleteLaterEv", this);
}
