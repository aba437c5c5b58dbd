#include "KWatchDogCore_p.h"
#include "KWatchDogGdiWorker_p.h"
#include "KWatchDogMemWorker_p.h"
#include "KWatchDogWinHungWorker_p.h"

#include <QCoreApplication>
#include <QThread>

KWatchDogCore::KWatchDogCore(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread(this))
{
    qRegisterMetaType<DWORD>("DWORD");
    m_thread->setObjectName(QStringLiteral("KWatchDog"));
    connect(m_thread, &QThread::started, this, &KWatchDogCore::onThreadStarted, Qt::QueuedConnection);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &KWatchDogCore::stop);
}

KWatchDogCore::~KWatchDogCore()
{
    // A host that never ran its event loop has not announced its quit.
    stop();
}

template<typename Worker>
Worker *KWatchDogCore::worker(QPointer<Worker> &pointer)
{
    const QMutexLocker lock(&m_mutex);
    if (!pointer) {
        pointer = new Worker;
        pointer->moveToThread(m_thread);
        // A timer stops only on its own thread. This is the last moment there, and it comes without an event, which
        // the thread no longer delivers once the application object is gone.
        connect(m_thread, &QThread::finished, pointer, &KWatchDogWorkerBase::stop, Qt::DirectConnection);
        m_thread->start(QThread::InheritPriority);
    }
    return pointer;
}

KWatchDogGdiWorker *KWatchDogCore::gdiWorker()
{
    return worker(m_gdiWorker);
}

KWatchDogWinHungWorker *KWatchDogCore::winHungWorker()
{
    return worker(m_winHungWorker);
}

KWatchDogMemWorker *KWatchDogCore::memWorker()
{
    return worker(m_memWorker);
}

void KWatchDogCore::stop()
{
    const QMutexLocker lock(&m_mutex);
    m_thread->quit();
    m_thread->wait();
    delete m_gdiWorker;
    delete m_winHungWorker;
    delete m_memWorker;
    m_started = false;
}

void KWatchDogCore::addGdiWatchTarget(DWORD pid)
{
    add({pid, Kind::Gdi});
}

void KWatchDogCore::removeGdiWatchTarget(DWORD pid)
{
    remove({pid, Kind::Gdi});
}

void KWatchDogCore::addWinHungWatchTarget(DWORD tid)
{
    add({tid, Kind::WindowHung});
}

void KWatchDogCore::removeWinHungWatchTarget(DWORD tid)
{
    remove({tid, Kind::WindowHung});
}

void KWatchDogCore::addMemoryWatchTarget(DWORD pid)
{
    add({pid, Kind::Memory});
}

void KWatchDogCore::removeMemoryWatchTarget(DWORD pid)
{
    remove({pid, Kind::Memory});
}

void KWatchDogCore::add(Request request)
{
    const QMutexLocker lock(&m_mutex);
    if (m_started)
        forward(request, &KWatchDogWorkerBase::addTarget);
    else
        m_pending.append(request);
}

void KWatchDogCore::remove(Request request)
{
    const QMutexLocker lock(&m_mutex);
    if (m_started)
        forward(request, &KWatchDogWorkerBase::removeTarget);
    else
        m_pending.removeOne(request);
}

void KWatchDogCore::forward(Request request, void (KWatchDogWorkerBase::*change)(DWORD))
{
    KWatchDogWorkerBase *worker = nullptr;
    switch (request.kind) {
    case Kind::WindowHung:
        worker = m_winHungWorker;
        break;
    case Kind::Gdi:
        worker = m_gdiWorker;
        break;
    case Kind::Memory:
        worker = m_memWorker;
        break;
    }
    // A worker that was never asked for, or that stop() deleted, has nobody to tell.
    if (!worker)
        return;
    const DWORD target = request.target;
    QMetaObject::invokeMethod(
        worker, [worker, change, target] { (worker->*change)(target); }, Qt::QueuedConnection);
}

void KWatchDogCore::onThreadStarted()
{
    const QMutexLocker lock(&m_mutex);
    // The news of a start can arrive after stop() has ended that thread.
    if (!m_thread->isRunning())
        return;
    m_started = true;
    for (const Request &request : std::as_const(m_pending))
        forward(request, &KWatchDogWorkerBase::addTarget);
    m_pending.clear();
}

#include "moc_KWatchDogCore_p.cpp"
