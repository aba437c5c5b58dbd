/*
 * Keeps the results of file-name searches on this object's thread while a SearchWorker does the
 * searching. search() starts a numbered search; the worker's callback posts each batch through the
 * event loop to receive(), which appends it to m_results and signals the change. The query methods
 * answer from that list by signal. As batches are applied on this thread, m_results and m_search
 * need no lock.
 */
#include "KTamlofindHelper.h"

#include <QStandardPaths>

namespace tavorin::tamlofind {

KTamlofindHelper::KTamlofindHelper(QObject *parent)
    : IKSearchEngine(parent)
{
}

// The worker stops and is joined before the results and the object go, so no batch reaches them afterwards; one
// already posted is dropped with the object's events.
KTamlofindHelper::~KTamlofindHelper() = default;

void KTamlofindHelper::initialize()
{
    // Queued even on the same thread, so a caller that connects to initialized() just after this
    // call still gets it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_initialized = true;
            Q_EMIT initialized();
        },
        Qt::QueuedConnection);
}

bool KTamlofindHelper::isInitialized()
{
    return m_initialized;
}

void KTamlofindHelper::search(const QString &text)
{
    if (!m_worker) {
        m_worker = std::make_unique<SearchWorker>([this](std::uint64_t search, QVector<KSearchResult> found) {
            QMetaObject::invokeMethod(
                this, [this, search, found = std::move(found)] { receive(search, found); }, Qt::QueuedConnection);
        });
    }
    m_results.clear();
    // receive() is queued to this thread, so no batch of the new search is compared with m_search
    // before it is set here.
    m_search = m_worker->start(QStandardPaths::writableLocation(QStandardPaths::HomeLocation), text);
}

void KTamlofindHelper::receive(std::uint64_t search, const QVector<KSearchResult> &found)
{
    // A batch of search 1 may still be queued when search 2 clears the results; its number no
    // longer fits.
    if (search != m_search)
        return;
    m_results += found;
    Q_EMIT searchDataChanged();
}

void KTamlofindHelper::queryFilesCount()
{
    Q_EMIT sigFilesCount(int(m_results.size()));
}

void KTamlofindHelper::queryFileResults(int first, int count)
{
    // mid() cuts a range that passes the end: with 5 results, first 3 and count 10 give two.
    Q_EMIT sigFileResults(m_results.mid(first, count));
}

void KTamlofindHelper::setSearchType(const QString &, int) { }

} // namespace tavorin::tamlofind

extern "C" Q_DECL_EXPORT IKSearchEngine *CreateKTamlofindHelper(QObject *parent)
{
    return new tavorin::tamlofind::KTamlofindHelper(parent);
}
