/*
 * Serves file contents by name from a mapped merged file, and reads from disk what that lacks.
 * Entries hold no bytes of their own: they point into the mapping or into the buffers in m_added,
 * and both outlive the removal of an entry. Loaded entries are verified when first used, whereas
 * added ones get their checksum from a scheduled task that reports back through updateCRC().
 * Changes stay in memory until the application quits, when all entries are written out together.
 */
#include "KCacheFile_p.h"

#include <tavorin/app/KCoreApplication.h>
#include <tavorin/platform/FileStamp.h>
#include <tavorin/platform/Files.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/cache/KFileCRCTask_p.h>
#include <tavorin/runtime/perf/PerfScope.h>
#include <tavorin/runtime/tasks/KAsyncScheduler.h>

#include <QFile>

namespace mergedformat = tavorin::mergedformat;
namespace platform = tavorin::platform;

namespace {

// A file of exactly 10,485,760 bytes is still added; one byte more is refused.
constexpr std::int64_t kLargestEntry = 10 * 1024 * 1024;

CacheFileData lend(tavorin::Bytes bytes)
{
    return {tavorin::asChars(bytes).data(), static_cast<int>(bytes.size())};
}

} // namespace

// The result is remembered, so the bytes are summed once at most. A pending entry counts as
// intact, because its bytes were just read from disk.
bool KCacheFile::Entry::isIntact()
{
    if (check == Check::Unverified)
        check = KCacheFile::checksum(data) == checksum ? Check::Good : Check::Bad;
    return check != Check::Bad;
}

KCacheFile::KCacheFile(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
{
    // Writing back hangs on this signal alone. An object made before the application object keeps
    // its changes in memory only.
    if (const QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KCacheFile::onAppQuit);
}

bool KCacheFile::parseCacheFile()
{
    TAVORIN_PERF_SCOPE("KCacheFile::parseCacheFile");
    auto file = platform::MappedFile::open(platform::toPath(m_path));
    const auto stored = file ? mergedformat::parse(file->bytes()) : std::nullopt;
    if (!stored)
        return false;

    // Filled aside and moved into the members only after every test, so a failure leaves the
    // object empty.
    QHash<QString, Entry> entries;
    QStringList order;
    entries.reserve(static_cast<int>(stored->size()));
    for (const mergedformat::Entry &entry : *stored) {
        entries.insert(entry.name, {entry});
        order.append(entry.name);
    }
    // The names a, b, a give 2 entries but 3 places in the order, and writeBack() would then write
    // a twice.
    const bool namesAreUnique = entries.size() == order.size();
    if (!namesAreUnique)
        return false;

    m_entries = std::move(entries);
    m_order = std::move(order);
    m_loaded = std::move(file);
    return true;
}

CacheFileData KCacheFile::getFileContent(const QString &name)
{
    TAVORIN_PERF_SCOPE("KCacheFile::getFileContent");
    if (const auto entry = m_entries.find(name); entry != m_entries.end() && entry->isIntact())
        return lend(entry->data);
    // For a damaged entry this also takes the name out of m_order, so that addFile() does not list
    // it twice. A missing name changes nothing.
    removeFile(name);
    return addFile(name);
}

bool KCacheFile::removeFile(const QString &name)
{
    if (m_entries.remove(name) == 0)
        return false;
    m_order.removeOne(name);
    m_changed = true;
    return true;
}

CacheFileData KCacheFile::addFile(const QString &name)
{
    TAVORIN_PERF_SCOPE("KCacheFile::addFile");
    const auto stamp = platform::FileStamp::of(platform::toPath(name));
    if (stamp.size == 0 || stamp.size > kLargestEntry || !mergedformat::canHoldName(name))
        return {};
    const std::optional<QByteArray> content = platform::readFile(name);
    // A size other than the stamp's shows that the file changed between the two steps.
    if (!content || content->size() != stamp.size)
        return {};

    const tavorin::Bytes data = tavorin::asBytes(*content);
    // The list shares the buffer of `content` instead of copying it, which keeps `data` valid
    // after this method returns.
    m_added.append(*content);
    m_entries.insert(name, {{name, data, mergedformat::toFileTime(stamp.modified)}, Check::Pending});
    m_order.append(name);
    m_changed = true;
    addCRCTask(*content, name);
    return lend(data);
}

void KCacheFile::addCRCTask(const QByteArray &content, const QString &name)
{
    TAVORIN_PERF_SCOPE("KCacheFile::addCRCTask");
    KCoreApplication *application = KCoreApplication::instance();
    if (!application)
        return;

    auto *task = new KFileCRCTask(content, name);
    // Queued, so the slot runs on this object's thread and m_entries needs no lock.
    connect(task, &KFileCRCTask::updateCRC, this, &KCacheFile::updateCRC, Qt::QueuedConnection);
    // The scheduler has the task only if it accepts it. Otherwise the entry stays pending, and
    // writeBack() computes the sum.
    if (!application->asyncScheduler()->addTask(task))
        delete task;
}

void KCacheFile::updateCRC(const int &checksum, const QString &name)
{
    const auto entry = m_entries.find(name);
    if (entry == m_entries.end())
        return;

    // The signal carries the sum as a signed number; the cast restores it, so -1 becomes
    // 4294967295.
    const auto computed = static_cast<std::uint32_t>(checksum);
    if (entry->check == Check::Pending) {
        entry->checksum = computed;
        entry->check = Check::Good;
    } else if (entry->checksum != computed) {
        // The file was added twice with different content, and there is no telling which sum belongs to which.
        removeFile(name);
    }
}

void KCacheFile::onAppQuit()
{
    // The old file must not stay: it may hold an entry that was removed for being out of date.
    if (std::exchange(m_changed, false) && !writeBack())
        QFile::remove(m_path);
}

bool KCacheFile::writeBack()
{
    std::vector<mergedformat::Entry> entries;
    for (const QString &name : std::as_const(m_order)) {
        // m_order and m_entries must name the same files, or this lookup would create an empty
        // entry. The test below also verifies loaded entries that nobody has used yet, and a
        // single bad one gives up the whole write.
        Entry &entry = m_entries[name];
        if (!entry.isIntact())
            return false;
        // A process that quits at once must leave a usable file too.
        if (entry.check == Check::Pending)
            entry.checksum = checksum(entry.data);
        entries.push_back(entry);
    }
    // Having no entries counts as a failure too, which makes onAppQuit() remove the file.
    return !entries.empty() && mergedformat::write(m_path, entries);
}

#include "moc_KCacheFile_p.cpp"
