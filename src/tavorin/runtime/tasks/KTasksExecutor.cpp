#include "KTasksExecutor.h"

#include <utility>

KTasksExecutor::KTask::KTask(const std::function<void()> &function)
    : m_function(function)
{
}

void KTasksExecutor::KTask::exec()
{
    if (std::exchange(m_due, false))
        m_function();
}

void KTasksExecutor::KTask::setStop()
{
    m_due = false;
}

KTasksExecutor::KTasksExecutor(QObject *parent)
    : QObject(parent)
{
}

void KTasksExecutor::addTask(KTask task)
{
    m_tasks.push_back(std::move(task));
}

void KTasksExecutor::exec()
{
    for (std::size_t i = 0, count = m_tasks.size(); i < count; ++i)
        m_tasks[i].exec();
}

#include "moc_KTasksExecutor.cpp"
