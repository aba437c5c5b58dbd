#pragma once

#include <tavorin/Export.h>

#include <QDeadlineTimer>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QStyle>

class KLiteSkin;

/// All that decides the picture of a cached background.
struct KDrawHelperCacheKey
{
    const KLiteSkin *skin = nullptr;
    QString themeClass;
    QSize size;
    QStyle::State state;
    int roundFlags = 0;
    int borderRadius = 0;

    bool operator==(const KDrawHelperCacheKey &) const = default;
};

uint qHash(const KDrawHelperCacheKey &key, uint seed = 0);

/// The finished pictures of window-sized backgrounds. It empties itself when a skin that it has pictures of is switched
/// or destroyed.
class TAVORIN_AUTOTEST_EXPORT KDrawHelperCache : public QObject
{
    Q_OBJECT

public:
    /// Made on first use, as a child of the application.
    static KDrawHelperCache *instance();

    /// A background is worth caching when it is larger than this in both directions.
    static constexpr QSize minCacheSize() { return {600, 400}; }

    /// Null on a miss.
    [[nodiscard]] QPixmap findCache(const KDrawHelperCacheKey &key) const;
    /// Records a miss, and tells whether the class has just had another. Then its window is being resized, and this
    /// size will not be asked for again.
    [[nodiscard]] bool isBusyClass(const QString &themeClass);
    void addCache(const KDrawHelperCacheKey &key, const QPixmap &pixmap);
    void removeClass(const QString &themeClass);

public Q_SLOTS:
    void onUserThemeDataChanged(const QString &type, const QString &themeClass, const QString &name,
                                const QStringList &values);
    void onSkinChanged();

private:
    KDrawHelperCache() = default;

    void evictOldest(const QString &themeClass);

    QHash<KDrawHelperCacheKey, QPixmap> m_pixmaps;
    QHash<QString, QList<KDrawHelperCacheKey>> m_classKeys; ///< Oldest first, and never empty.
    QHash<QString, QDeadlineTimer> m_classTimers;
    QStringList m_classOrder; ///< The classes of m_classKeys, oldest first.
};
