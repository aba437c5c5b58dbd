#pragma once

#include <tavorin/Export.h>

#include <QObject>

#include <deque>
#include <functional>

/// Collects functions and runs each of them once, in order, when asked. For the thread that it lives in.
class TAVORIN_EXPORT KTasksExecutor : public QObject
{
    Q_OBJECT

public:
    /// A function that runs at most once.
    class TAVORIN_EXPORT KTask
    {
    public:
        /// A task that will run `function`.
        KTask(const std::function<void()> &function);

        /// Runs the function, unless it has been started or stopped before.
        void exec();
        /// Keeps the function from ever running.
        void setStop();

    private:
        std::function<void()> m_function;
        bool m_due = true;
    };

    /// An executor without tasks.
    explicit KTasksExecutor(QObject *parent = nullptr);

    /// Appends a copy: stopping `task` afterwards has no effect on it.
    void addTask(KTask task);

public Q_SLOTS:
    /// Runs the tasks that have not run yet. Those that they add wait for the next call.
    void exec();

private:
    // A running task must stay in place while it adds others.
    std::deque<KTask> m_tasks;
};
