#include "KCacheEngine_p.h"

#include <tavorin/platform/NamedLock.h>
#include <tavorin/platform/Paths.h>
#include <tavorin/runtime/Dirs.h>
#include <tavorin/runtime/perf/PerfScope.h>

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <utility>

using tavorin::platform::File;
using tavorin::platform::NamedLock;

namespace {

constexpr int kFlushThreshold = 10;

bool createOrOpen(const QString &path)
{
    return File::open(tavorin::platform::toPath(path), File::Mode::ReadWrite, tavorin::platform::kPrivateFile)
        .has_value();
}

} // namespace

std::unique_ptr<KCacheEngine> KCacheEngine::open(unsigned int id)
{
    const QString stem = zrt::dirs::cache() + u'/' + QString::number(id);
    const QString keysPath = stem + ".keys";
    const QString valuesPath = stem + ".values";
    if (!createOrOpen(keysPath) || !createOrOpen(valuesPath))
        return nullptr;

    TAVORIN_PERF_SCOPE("KCacheEngine::FetchCache");
    std::unique_ptr<KCacheEngine> engine(new KCacheEngine(keysPath, valuesPath));
    engine->load();
    return engine;
}

KCacheEngine::KCacheEngine(const QString &keysPath, const QString &valuesPath)
    : m_keysFile(keysPath)
    , m_valuesFile(valuesPath)
{
}

KCacheEngine::~KCacheEngine()
{
    flush();
}

std::optional<QVariant> KCacheEngine::fetch(const QString &key)
{
    TAVORIN_PERF_SCOPE("KCacheEngine::fetch");
    if (const auto known = m_values.constFind(key); known != m_values.cend())
        return *known;

    const auto record = m_index.constFind(key);
    if (record == m_index.cend())
        return std::nullopt;

    auto refusal = tavorin::cachevalue::Refusal::Damaged;
    std::optional<QVariant> value = m_valuesFile.read(*record, &refusal);
    if (value)
        m_values.insert(key, *value);
    // A value that another thread or process reads is no reason to rewrite the file without what others wrote.
    else if (refusal == tavorin::cachevalue::Refusal::Damaged)
        m_needsRebuild = true;
    return value;
}

void KCacheEngine::setValue(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    m_queue.append(key);
    if (++m_storeCount >= kFlushThreshold && !m_flushPosted) {
        m_flushPosted = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
    }
}

bool KCacheEngine::event(QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest)
        return QObject::event(event);
    flush();
    m_flushPosted = false;
    return true;
}

QString KCacheEngine::lockName() const
{
    // The readers hold it shared and the writer exclusively, as if they took one and all of its counts. An exclusive
    // hold is taken at once or not at all, so writers need no second lock to keep out of each other's way.
    return "KCacheEngineReadSem " + m_keysFile.filePath();
}

void KCacheEngine::load()
{
    if (const auto lock = NamedLock::tryAcquireShared(lockName()))
        loadIndex();
}

void KCacheEngine::flush()
{
    if (m_queue.isEmpty())
        return;

    if (const auto lock = NamedLock::tryAcquire(lockName())) {
        loadIndex();
        writeQueue();
    } else {
        load();
    }
    if (m_queue.isEmpty())
        m_storeCount = 0;
}

void KCacheEngine::loadIndex()
{
    if (!m_keysFile.isChanged())
        return;

    const std::optional<KCacheIndex> index = m_keysFile.read();
    m_index = index.value_or(KCacheIndex());
    if (!index)
        m_needsRebuild = true;
    snapshot();

    // What another process wrote first stays in the files.
    const auto isWritten = [this](const QString &key) { return m_index.contains(key); };
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(), isWritten), m_queue.end());
}

void KCacheEngine::writeQueue()
{
    // The values go first: the index must never name bytes that are not there yet.
    const std::optional<KCacheIndex> written =
        m_needsRebuild ? m_valuesFile.replace(m_values) : m_valuesFile.append(m_queue, m_values);
    if (!written)
        return;

    KCacheIndex index = m_needsRebuild ? KCacheIndex() : m_index;
    // A value left out of the file must not leave the one that it replaced to the other processes.
    for (const QString &key : std::as_const(m_queue))
        index.remove(key);
    index.insert(*written);
    if (!m_keysFile.write(index))
        return;

    m_index = index;
    m_queue.clear();
    m_needsRebuild = false;
    snapshot();
}

void KCacheEngine::snapshot()
{
    m_keysFile.snapshot();
    m_valuesFile.snapshot();
}
