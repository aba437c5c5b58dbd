#pragma once

#include <tavorin/platform/NamedLock.h>

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

#include <optional>

namespace tavorin::pdfexport {

class MutexWaiter;

/// Waits for another process to give up a named lock (platform::NamedLock). A holder that is killed gives it up too.
/// Once the wait has succeeded the task holds the lock, until it is deleted.
class TAVORIN_AUTOTEST_EXPORT WaitTask : public QObject
{
    Q_OBJECT

public:
    /// `held` tells whether somebody holds the lock now; a task on a lock that nobody holds has nothing to wait for.
    WaitTask(QObject *parent, const QString &name, bool *held = nullptr);
    /// Leaves its waiter first.
    ~WaitTask() override;

    [[nodiscard]] bool hasHolder() const { return m_hasHolder; }

    /// One attempt, on the waiter's thread: true once the lock is ours.
    bool wait();

Q_SIGNALS:
    void timeout();
    /// The holder has given up the lock, or has ended.
    void object0();

private:
    friend class MutexWaiter;

    MutexWaiter *m_owner = nullptr;
    QString m_name;
    bool m_hasHolder;
    std::optional<platform::NamedLock> m_lock;
};

/// A thread that cycles over its tasks and tries each for a short time per turn, so that one is never kept waiting
/// behind another. It owns the tasks that it has been given and deletes each after its wait has succeeded.
class TAVORIN_AUTOTEST_EXPORT MutexWaiter : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;
    /// Stops the thread and waits for it, and deletes the tasks that are left.
    ~MutexWaiter() override;

    /// Takes over the task, only while the thread runs. From then on only the waiter deletes it, unless it is
    /// taken back with removeTask(): the thread may be deleting it at any moment.
    bool addTask(WaitTask *task);
    /// Gives the task back to the caller.
    bool removeTask(WaitTask *task);
    void clearTasks();

    /// Asks the thread to end after its current attempt.
    void requestStop();

protected:
    void run() override;

private:
    void deleteTasks();

    QMutex m_mutex;
    bool m_stop = false;
    QWaitCondition m_wake;
    QVector<WaitTask *> m_tasks;
    int m_next = 0;
};

} // namespace tavorin::pdfexport
