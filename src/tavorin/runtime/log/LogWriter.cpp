#include "LogWriter_p.h"

#include <QDate>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>

namespace tavorin {
namespace {

constexpr std::chrono::milliseconds kPatience(2000);
constexpr std::size_t kMaxQueuedBlocks = 4;

} // namespace

struct LogWriter::State
{
    enum class Phase { Running, Stopping, Stopped };

    State(LogFiles files, int daysKept)
        : files(std::move(files))
        , daysKept(daysKept)
    {
    }

    void run();

    const LogFiles files;
    const int daysKept;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;
    Phase phase = Phase::Running;
};

void LogWriter::State::run()
{
    files.removeOldDays(daysKept);

    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return !queue.empty() || phase == Phase::Stopping; });
        if (queue.empty())
            break;
        std::string block = std::move(queue.front());
        queue.pop_front();
        changed.notify_all();

        lock.unlock();
        // The date is taken here, because Qt checks the system's time zone file for it.
        files.appendToDay(QDate::currentDate(), std::move(block));
        lock.lock();
    }
    phase = Phase::Stopped;
    changed.notify_all();
}

LogWriter::LogWriter(LogFiles files, int daysKept)
    : m_state(std::make_shared<State>(std::move(files), daysKept))
{
}

LogWriter::~LogWriter()
{
    finish({});
}

void LogWriter::submit(std::string_view block)
{
    std::unique_lock lock(m_state->mutex);
    if (m_state->changed.wait_for(lock, kPatience, [this] { return m_state->queue.size() < kMaxQueuedBlocks; }))
        enqueue(block);
}

void LogWriter::finish(std::string_view lastBlock)
{
    std::unique_lock lock(m_state->mutex);
    enqueue(lastBlock);
    if (m_state->phase == State::Phase::Running)
        m_state->phase = State::Phase::Stopping;
    if (!m_thread.joinable())
        return;

    m_state->changed.notify_all();
    if (m_state->changed.wait_for(lock, kPatience, [this] { return m_state->phase == State::Phase::Stopped; }))
        m_thread.join();
    else
        m_thread.detach();
}

void LogWriter::enqueue(std::string_view block)
{
    if (block.empty() || m_state->phase != State::Phase::Running)
        return;

    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread(&State::run, m_state);
        } catch (const std::system_error &) {
            return; // Logging never fails its caller. The next block tries again.
        }
    }
    m_state->queue.emplace_back(block);
    m_state->changed.notify_all();
}

} // namespace tavorin
