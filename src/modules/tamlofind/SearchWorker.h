#pragma once

#include <tavorin/filedialog/search/IKSearchEngine.h>

#include <QString>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace tavorin::tamlofind {

/// One thread that searches, one search at a time. Each search has a number; what it finds is handed to `deliver`
/// on that thread, in batches: all at once when the walk is quick, else a first batch after a tenth of a second and
/// more every quarter second, and always a last one, perhaps empty, when the walk is done. A cancelled search
/// delivers nothing more.
class SearchWorker
{
public:
    using Deliver = std::function<void(std::uint64_t search, QVector<KSearchResult> found)>;

    explicit SearchWorker(Deliver deliver);
    /// Cancels the search under way and waits for the thread, which then stops at its next entry.
    ~SearchWorker();

    SearchWorker(const SearchWorker &) = delete;
    SearchWorker &operator=(const SearchWorker &) = delete;

    /// Searches the files below `root` whose names hold `text` and cancels the search under way. Answers the new
    /// search's number, which is larger than any before.
    std::uint64_t start(const QString &root, const QString &text);

private:
    struct Request
    {
        std::uint64_t search = 0;
        QString root;
        QString text;
    };

    void run();
    void perform(const Request &request);

    const Deliver m_deliver;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Request> m_pending;
    std::uint64_t m_lastSearch = 0;
    bool m_stopping = false;
    /// Set for the search under way by a newer one or by the end; read at every entry.
    std::atomic<bool> m_cancelled = false;
    std::thread m_thread;
};

} // namespace tavorin::tamlofind
