/*
 * Keeps finished pixmaps within two limits, one for a theme class and one for the whole cache.
 * m_classKeys and m_classOrder record the age of pictures and classes, and must change together
 * with m_pixmaps, because eviction chooses from them. Changed user theme data drops one class,
 * while a skin that changes or dies empties everything.
 */
#include "KDrawHelperCache_p.h"

#include <tavorin/skin/KLiteSkin.h>

#include <QCoreApplication>
#include <QPointer>

#include <chrono>
#include <utility>

namespace {

constexpr int kMaxPerClass = 6;
constexpr int kMaxTotal = 31;
constexpr std::chrono::milliseconds kBusyTime{300};

} // namespace

uint qHash(const KDrawHelperCacheKey &key, uint seed)
{
    // qHashBits() reads raw memory, and an array of ints has no padding that could make equal keys
    // differ.
    const int numbers[] = {key.size.width(), key.size.height(), int(key.state), key.roundFlags, key.borderRadius};
    return qHashBits(numbers, sizeof numbers, qHash(key.themeClass, qHash(key.skin, seed)));
}

KDrawHelperCache *KDrawHelperCache::instance()
{
    static QPointer<KDrawHelperCache> cache;
    // The QPointer turns null when the application deletes its child, and the next call then makes
    // a new cache.
    if (!cache) {
        cache = new KDrawHelperCache;
        cache->setParent(QCoreApplication::instance());
    }
    return cache;
}

QPixmap KDrawHelperCache::findCache(const KDrawHelperCacheKey &key) const
{
    return m_pixmaps.value(key);
}

// Restarts the class's timer and tells whether the old one was still running. Misses at 0, 200 and
// 600 ms give false, true and false.
bool KDrawHelperCache::isBusyClass(const QString &themeClass)
{
    // A new timer has already expired.
    return !std::exchange(m_classTimers[themeClass], QDeadlineTimer(kBusyTime)).hasExpired();
}

void KDrawHelperCache::addCache(const KDrawHelperCacheKey &key, const QPixmap &pixmap)
{
    if (m_classKeys.value(key.themeClass).size() >= kMaxPerClass)
        evictOldest(key.themeClass);
    // This takes the oldest picture of the oldest class, which need not be the oldest picture of
    // all.
    if (m_pixmaps.size() >= kMaxTotal)
        evictOldest(m_classOrder.first());

    // This has to follow the evictions, which may have removed this very class.
    if (!m_classKeys.contains(key.themeClass))
        m_classOrder.append(key.themeClass);
    if (!m_pixmaps.contains(key))
        m_classKeys[key.themeClass].append(key);
    m_pixmaps.insert(key, pixmap);

    // A later skin may get the address of one that is gone.
    connect(key.skin, &QObject::destroyed, this, &KDrawHelperCache::onSkinChanged, Qt::UniqueConnection);
    connect(key.skin, &KLiteSkin::inner_skinChanged, this, &KDrawHelperCache::onSkinChanged, Qt::UniqueConnection);
}

void KDrawHelperCache::removeClass(const QString &themeClass)
{
    for (const KDrawHelperCacheKey &key : m_classKeys.take(themeClass))
        m_pixmaps.remove(key);
    m_classOrder.removeOne(themeClass);
}

void KDrawHelperCache::onUserThemeDataChanged(const QString &, const QString &themeClass, const QString &,
                                              const QStringList &)
{
    removeClass(themeClass);
}

void KDrawHelperCache::onSkinChanged()
{
    m_pixmaps.clear();
    m_classKeys.clear();
    m_classTimers.clear();
    m_classOrder.clear();
}

void KDrawHelperCache::evictOldest(const QString &themeClass)
{
    QList<KDrawHelperCacheKey> &keys = m_classKeys[themeClass];
    // A copy is needed, because removeClass() destroys the list, and themeClass may refer to the
    // very entry of m_classOrder that it removes.
    const KDrawHelperCacheKey oldest = keys.takeFirst();
    m_pixmaps.remove(oldest);
    if (keys.isEmpty())
        removeClass(oldest.themeClass);
}

#include "moc_KDrawHelperCache_p.cpp"
