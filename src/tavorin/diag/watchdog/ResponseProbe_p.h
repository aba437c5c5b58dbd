#pragma once

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <mutex>

/// Lives on the GUI thread and answers the no-op events that another thread posts to it: the form here of a message
/// sent to a window with a time-out. No window is needed, since only the thread's event loop is measured.
class ResponseProbe : public QObject
{
public:
    enum class Answer { Answered, TimedOut, Cancelled };

    ResponseProbe();
    ~ResponseProbe() override;

    /// From another thread: waits until the GUI thread has handled a no-op, `timeout` or cancel() ends the wait.
    /// While an earlier no-op is still unanswered, it waits for that one instead of queueing another.
    [[nodiscard]] Answer ask(std::chrono::milliseconds timeout);
    /// Ends the current wait, and every later one until resume().
    void cancel();
    void resume();

protected:
    bool event(QEvent *event) override;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    quint64 m_posted = 0;
    quint64 m_answered = 0;
    bool m_cancelled = false;
};
