#pragma once

#include "SearchWorker.h"

#include <tavorin/filedialog/search/IKSearchEngine.h>

#include <memory>

namespace tavorin::tamlofind {

/// The search component: finds the files under the home folder whose names hold a text, ignoring case, on a thread
/// of its own (SearchWorker). The results live on the engine's thread, which is the caller's, and grow batch by
/// batch; each batch is announced with searchDataChanged(), and queryFilesCount() and queryFileResults() answer
/// from what has arrived.
///
/// Every search type is accepted and none narrows the search: the dialog asks for "QPXOFFICE FILE" and its users look
/// for any of their files.
class KTamlofindHelper final : public IKSearchEngine
{
    Q_OBJECT

public:
    explicit KTamlofindHelper(QObject *parent);
    ~KTamlofindHelper() override;

    /// Answers initialized() from the event loop; nothing can fail.
    void initialize() override;
    [[nodiscard]] bool isInitialized() override;
    /// Cancels the search under way and searches the home folder for `text`; an empty text finds nothing.
    void search(const QString &text) override;
    void queryFilesCount() override;
    void queryFileResults(int first, int count) override;
    /// Accepts every type, none of which narrows the search.
    void setSearchType(const QString &type, int flags) override;

private:
    void receive(std::uint64_t search, const QVector<KSearchResult> &found);

    bool m_initialized = false;
    /// The search whose results are kept: batches of earlier ones are dropped.
    std::uint64_t m_search = 0;
    QVector<KSearchResult> m_results;
    /// Made by the first search, so that an engine that never searches has no thread.
    std::unique_ptr<SearchWorker> m_worker;
};

} // namespace tavorin::tamlofind
