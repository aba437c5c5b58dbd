#pragma once

#include <tavorin/Export.h>
#include <tavorin/filedialog/search/IKSearchEngine.h>

#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <vector>

namespace tavorin::filedialog {

/// What the result list shows of a result beside its name and folder, as the file system tells it. A file that is
/// not there has nothing to show.
struct SearchRowFacts
{
    bool exists = false;
    bool folder = false;
    QString typeText;
    QString sizeText;
    QString modifiedText;
    /// An icon file shows its own picture; null for other files, and where the file does not read as an icon.
    QImage ownIcon;
};

/// Whether a result is an icon file, which shows its own picture.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isIconFileName(const QString &name);

/// The facts of one row of the results that the reader was given.
struct SearchRowRead
{
    int row = -1;
    SearchRowFacts facts;
};

/// Reads the facts of result rows on a thread of its own, so that the thread that shows them never waits for the file
/// system: a result set may hold a hundred thousand files on a slow disk, or on a network volume that hangs. The rows
/// wanted come first, each row of a result set is read once, and a new wish drops what is left of the one before, so
/// that dragging through the results reads only where the list stops for a moment.
///
/// Made and driven on the thread that shows the rows, which gets rowsRead() there. It owns all that it reads from, so
/// that a reader stuck on a volume may be abandoned.
class TAVORIN_AUTOTEST_EXPORT SearchRowReader : public QThread
{
    Q_OBJECT

public:
    SearchRowReader();
    /// Stops, and waits for the row being read.
    ~SearchRowReader() override;

    /// Reads the rows of `results` from now on; answers their generation, which rowsRead() carries. `continued`
    /// results begin with the ones before, whose rows are then not read again.
    quint64 setResults(const QVector<KSearchResult> &results, bool continued);
    /// The rows to read now: `first` to `last` (they are shown), then `margin` rows after and before them. Starts the
    /// thread the first time.
    void want(int first, int last, int margin);
    /// The size, in pixels, to which an icon file's own picture is read.
    void setIconSize(int pixels) { m_iconSize = pixels; }
    /// Ends the thread after the row at hand.
    void stop();

Q_SIGNALS:
    /// Rows of the generation that setResults() answered have been read.
    void rowsRead(quint64 generation, const QVector<tavorin::filedialog::SearchRowRead> &rows);

protected:
    void run() override;

private:
    /// The icons' size at the scale 1.
    static constexpr int kDesignIconSize = 16;

    struct Wish
    {
        int first = 0;
        int last = -1;
        int margin = 0;
    };

    /// The rows of a wish in the order in which they are read.
    [[nodiscard]] static std::vector<int> order(const Wish &wish, int count);
    [[nodiscard]] bool interrupted() const { return m_quit.load() || m_wished.load(); }

    QMutex m_mutex;
    QWaitCondition m_wake;
    // Under the mutex.
    QVector<KSearchResult> m_results;
    quint64 m_generation = 0;
    Wish m_wish;
    // Set under the mutex, read without it to stop a reading that is no longer wanted.
    std::atomic<bool> m_wished{false};
    std::atomic<bool> m_quit{false};
    std::atomic<int> m_iconSize{kDesignIconSize};
};

} // namespace tavorin::filedialog

Q_DECLARE_METATYPE(QVector<tavorin::filedialog::SearchRowRead>)
