#include "KReferencedTimer.h"

KReferencedTimer::KReferencedTimer(QObject *parent)
    : QTimer(parent)
{
}

void KReferencedTimer::addReference()
{
    ++m_references;
    if (!isActive())
        QTimer::start();
}

void KReferencedTimer::releaseReference()
{
    if (m_references > 0)
        --m_references;
    if (m_references == 0)
        QTimer::stop();
}

void KReferencedTimer::start(int msec)
{
    QTimer::start(msec);
    addReference();
}

void KReferencedTimer::start()
{
    QTimer::start();
    addReference();
}

void KReferencedTimer::stop()
{
    QTimer::stop();
    releaseReference();
}

#include "moc_KReferencedTimer.cpp"
