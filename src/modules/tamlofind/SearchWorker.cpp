/*
 * Runs searches one after another on a single thread. start() leaves a request in m_pending and
 * sets m_cancelled; run() takes the request, clears the flag and has perform() walk the files,
 * while Batches gathers matches and hands them to m_deliver as time allows. The mutex guards the
 * request, the search number and m_stopping; the walk sees just the atomic flag.
 */
#include "SearchWorker.h"

#include "FileNameWalk.h"
#include "NameMatch.h"

#include <QFile>

#include <chrono>

namespace tavorin::tamlofind {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kFirstBatchDelay{100};
constexpr std::chrono::milliseconds kBatchInterval{250};

/// Gathers the results and hands them on in batches, as due.
class Batches final : public WalkSink
{
public:
    explicit Batches(std::function<void(QVector<KSearchResult>)> deliver)
        : m_deliver(std::move(deliver))
        , m_due(Clock::now() + kFirstBatchDelay)
    {
    }

    void found(const QString &folder, const QString &name) override { m_batch.append(KSearchResult{name, folder}); }

    void folderRead() override
    {
        // The time is checked between folders, so matches in a large folder wait until it has been
        // read.
        if (m_batch.isEmpty() || Clock::now() < m_due)
            return;
        m_deliver(std::exchange(m_batch, {}));
        m_due = Clock::now() + kBatchInterval;
    }

    void finish() { m_deliver(std::exchange(m_batch, {})); }

private:
    std::function<void(QVector<KSearchResult>)> m_deliver;
    Clock::time_point m_due;
    QVector<KSearchResult> m_batch;
};

} // namespace

SearchWorker::SearchWorker(Deliver deliver)
    : m_deliver(std::move(deliver))
    , m_thread([this] { run(); })
{
}

SearchWorker::~SearchWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, or run() could test its condition just before the change, then
        // sleep through the notification and leave join() waiting.
        m_stopping = true;
        m_cancelled = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

std::uint64_t SearchWorker::start(const QString &root, const QString &text)
{
    std::uint64_t search = 0;
    {
        const std::lock_guard lock(m_mutex);
        search = ++m_lastSearch;
        // Replaces a request not yet taken: if search 2 still waits when 3 starts, 2 never runs.
        m_pending = Request{search, root, text};
        m_cancelled = true;
    }
    m_wake.notify_one();
    return search;
}

void SearchWorker::run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || m_pending; });
            if (m_stopping)
                return;
            request = std::move(*std::exchange(m_pending, std::nullopt));
            // Cleared under the lock that takes the request. Cleared later, it could wipe out the
            // cancellation by a newer start().
            m_cancelled = false;
        }
        perform(request);
    }
}

void SearchWorker::perform(const Request &request)
{
    const NameMatch match(request.text);
    Batches batches([&](QVector<KSearchResult> found) { m_deliver(request.search, std::move(found)); });
    walkFiles(QFile::encodeName(request.root).toStdString(), match, m_cancelled, batches);
    // An uncancelled search ends with a batch even if it is empty.
    if (!m_cancelled.load(std::memory_order_relaxed))
        batches.finish();
}

} // namespace tavorin::tamlofind
