/*
 * Reads the facts of result rows in a background thread that sleeps until a wish arrives.
 * setResults() and want() leave the results and the latest wish under the mutex; run() copies
 * both, puts the rows in order and reads them without holding the lock, so callers do not wait for
 * the file system. Between rows it checks for a newer wish or a stop. Finished rows leave through
 * rowsRead() with the generation they were read for.
 */
#include "SearchRowReader_p.h"

#include "../folder/FolderEntry_p.h"

#include <tavorin/filedialog/search/SearchRules_p.h>

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace tavorin::filedialog {
namespace {

/// Rows read are handed over in batches of this many, so that a page shows as it is read.
constexpr int kBatchRows = 16;

const QString kIconSuffix = QStringLiteral(".ico");

/// The picture of an icon file at `pixels`: the smallest of its images that is as large, else its largest.
QImage readOwnIcon(const QString &path, int pixels)
{
    QImageReader reader(path);
    QImage best;
    // A count of 0 still gets one attempt at reading, since the reader may be unable to tell the
    // number of images.
    const int count = std::max(1, reader.imageCount());
    for (int index = 0; index < count; ++index) {
        if (index > 0 && !reader.jumpToImage(index))
            break;
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        // For 24 pixels and images 16, 48 and 32 wide, the choice goes from 16 to 48, which is
        // large enough, and then to 32, which is closer. For 64 pixels it ends at 48, the largest,
        // which is scaled up below.
        const bool largeEnough = image.width() >= pixels;
        const bool bestTooSmall = best.isNull() || best.width() < pixels;
        if (best.isNull() || (largeEnough && (bestTooSmall || image.width() < best.width()))
            || (bestTooSmall && image.width() > best.width()))
            best = image;
    }
    if (best.isNull() || best.width() == pixels)
        return best;
    return best.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

SearchRowFacts readFacts(const KSearchResult &result, EntryMaker &maker, int iconSize)
{
    SearchRowFacts facts;
    const QFileInfo info(result.filePath());
    // The default facts stand for a missing file: exists is false and the texts are empty.
    if (!info.exists())
        return facts;
    facts.exists = true;
    facts.folder = info.isDir();
    facts.typeText = maker.makeNamed(result.name, facts.folder).typeText;
    if (facts.folder)
        return facts;
    facts.sizeText = searchrules::sizeText(info.size());
    facts.modifiedText = searchrules::modifiedText(info.lastModified());
    if (isIconFileName(result.name))
        facts.ownIcon = readOwnIcon(info.filePath(), iconSize);
    return facts;
}

} // namespace

bool isIconFileName(const QString &name)
{
    return name.endsWith(kIconSuffix, Qt::CaseInsensitive);
}

SearchRowReader::SearchRowReader()
{
    qRegisterMetaType<QVector<SearchRowRead>>();
}

SearchRowReader::~SearchRowReader()
{
    // A QThread must not be destroyed while it runs. The wait returns at once if the thread was
    // never started.
    stop();
    wait();
}

void SearchRowReader::stop()
{
    // Setting the flag under the mutex keeps it from falling between run()'s check and its sleep,
    // where the wake would be missed.
    const QMutexLocker lock(&m_mutex);
    m_quit = true;
    m_wake.wakeOne();
}

quint64 SearchRowReader::setResults(const QVector<KSearchResult> &results, bool continued)
{
    const QMutexLocker lock(&m_mutex);
    m_results = results;
    if (!continued) {
        // What is being read belongs to results that are gone.
        ++m_generation;
        // The empty wish (0 to -1) with m_wished set breaks off the reading of the old rows. A
        // sleeping thread is not woken, as there is nothing to read before the next want().
        m_wish = {};
        m_wished = true;
    }
    return m_generation;
}

void SearchRowReader::want(int first, int last, int margin)
{
    {
        const QMutexLocker lock(&m_mutex);
        m_wish = {first, last, margin};
        m_wished = true;
        m_wake.wakeOne();
    }
    // The wish is already stored, so a new thread finds it at its first check. After stop() the
    // thread is not started again.
    if (!isRunning() && !m_quit)
        start();
}

// Rows 3 to 5 with a margin of 2 in a set of 7 give 3, 4, 5, 6, 2, 1. A wish outside the set, or
// an empty set, gives no rows.
std::vector<int> SearchRowReader::order(const Wish &wish, int count)
{
    std::vector<int> rows;
    const int first = std::max(0, wish.first);
    const int last = std::min(count - 1, wish.last);
    if (first > last)
        return rows;
    // What is shown, then what a scroll shows next, down and then up.
    for (int row = first; row <= last; ++row)
        rows.push_back(row);
    for (int row = last + 1; row <= std::min(count - 1, last + wish.margin); ++row)
        rows.push_back(row);
    for (int row = first - 1; row >= std::max(0, first - wish.margin); --row)
        rows.push_back(row);
    return rows;
}

void SearchRowReader::run()
{
    // The type texts that the reader found, which it keeps for the next rows.
    EntryMaker maker;
    // Belongs to this thread alone and needs no lock: which rows of readGeneration have been read.
    std::vector<bool> read;
    quint64 readGeneration = 0;
    for (;;) {
        QVector<KSearchResult> results;
        quint64 generation = 0;
        std::vector<int> rows;
        {
            QMutexLocker lock(&m_mutex);
            while (!m_quit && !m_wished)
                m_wake.wait(&m_mutex);
            if (m_quit)
                return;
            // Cleared together with taking the copies, so that a wish arriving from here on shows
            // in interrupted().
            m_wished = false;
            results = m_results;
            generation = m_generation;
            rows = order(m_wish, int(results.size()));
        }
        if (generation != readGeneration) {
            read.assign(size_t(results.size()), false);
            readGeneration = generation;
        } else {
            // Continued results only add rows at the end, so the marks in front stay true and the
            // new rows start unread.
            read.resize(size_t(results.size()), false);
        }
        QVector<SearchRowRead> batch;
        for (const int row : rows) {
            if (interrupted())
                break;
            if (read[size_t(row)])
                continue;
            // A marked row is not read again in this generation, so its facts have to be
            // delivered: the batch begun is emitted below even when a new wish ends the loop
            // early.
            read[size_t(row)] = true;
            batch.append({row, readFacts(results.at(row), maker, m_iconSize)});
            if (batch.size() == kBatchRows) {
                Q_EMIT rowsRead(generation, batch);
                batch.clear();
            }
        }
        if (!batch.isEmpty())
            Q_EMIT rowsRead(generation, batch);
    }
}

} // namespace tavorin::filedialog
