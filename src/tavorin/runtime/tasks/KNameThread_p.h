#pragma once

#include <QThread>

#include <memory>

namespace tavorin {

class TaskQueue;

/// A thread of a KThreadPool: runs tasks until none waits. It knows only the queue, as it may outlive the pool.
class KNameThread : public QThread
{
    Q_OBJECT

public:
    KNameThread(std::shared_ptr<TaskQueue> queue, const QString &name);

Q_SIGNALS:
    void tookLastTask();
    void leftAsLast();
    void signalThreadFinished();

protected:
    void run() override;

private:
    const std::shared_ptr<TaskQueue> m_queue;
};

} // namespace tavorin
