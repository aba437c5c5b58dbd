#include "KWatchDogCore_p.h"

#include <QCoreApplication>
#include <QThread>

KWatchDogCore::KWatchDogCore(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread(this))
{
    connect(m_thread, &QThread::started, this, &KWatchDogCore::onThreadStarted);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &KWatchDogCore::stop);
}

KWatchDogCore::~KWatchDogCore()
{
    // A host that never ran its event loop has not announced its quit.
    stop();
}

void KWatchDogCore::stop()
{
    m_thread->quit();
    m_thread->wait();
    m_started = false;
}

void KWatchDogCore::onThreadStarted()
{
    m_started = true;
}

#include "moc_KWatchDogCore_p.cpp"
