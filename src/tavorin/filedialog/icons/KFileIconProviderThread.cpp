/*
 * Looks up MIME types one after another on its own thread. post() queues a task under the mutex
 * and releases the semaphore once; run() takes one task for each release and emits the answer from
 * the worker. stop() sets the flag, wakes the loop and waits, as the destructor must before a
 * QThread goes.
 */
#include "KFileIconProviderThread_p.h"

#include <QMimeDatabase>
#include <QMutexLocker>

KFileIconProviderThread::~KFileIconProviderThread()
{
    stop();
}

void KFileIconProviderThread::post(const KFileIconProviderTask &task)
{
    {
        const QMutexLocker locker(&m_mutex);
        m_tasks.append(task);
    }
    m_semaphore.release();
}

void KFileIconProviderThread::stop()
{
    if (!m_quit.exchange(true))
        m_semaphore.release();
    wait();
}

bool KFileIconProviderThread::isLinkOrExecutable(const QFileInfo &info)
{
    // Asked for a link first, Qt takes the other answers from the same look; QFileInfo::isExecutable() would ask the
    // system once more.
    return info.isSymLink() || info.permission(QFile::ExeOwner) || info.permission(QFile::ExeGroup)
        || info.permission(QFile::ExeOther);
}

QString KFileIconProviderThread::mimeTypeOf(const QFileInfo &info, bool byName)
{
    const QMimeDatabase database;
    if (byName || !isLinkOrExecutable(info))
        return database.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension).name();
    return database.mimeTypeForFile(info).name();
}

void KFileIconProviderThread::run()
{
    for (;;) {
        m_semaphore.acquire();
        // Asked before a task is taken: the release by stop() brings none, and takeFirst() must
        // not meet an empty list.
        if (m_quit)
            return;
        KFileIconProviderTask task;
        {
            const QMutexLocker locker(&m_mutex);
            task = m_tasks.takeFirst();
        }
        Q_EMIT mimeTypeFound(task, mimeTypeOf(QFileInfo(task.absolutePath), task.byName));
    }
}
