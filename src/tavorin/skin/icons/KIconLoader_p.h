#pragma once

#include <tavorin/skin/icons/IKSkinIconColorGetter.h>
#include <tavorin/skin/icons/KCacheSkinMuiSource_p.h>
#include <tavorin/skin/icons/KIconEngine_p.h>

#include <QHash>
#include <QObject>

#include <optional>

/// The icons of one skin object. It keeps every icon that it has made, one for each name plus the clones, so that a
/// switch reaches all that the process holds. IKResourceLoader documents the operations that it forwards to here.
class KIconLoader : public QObject, public ICacheGetter
{
public:
    explicit KIconLoader(QObject *parent);

    // The steps of a switch, in their order.

    void reset();
    void setup(const tavorin::IconSearchPaths &searchPaths, bool isPngPriority);
    void updateIconCachePaths(const QStringList &paths);
    /// The new skin's resources are in place.
    void finishSwitch();

    void addIconSearchDir(IconType type, const QString &folder);
    void removeIconSearchDir(IconType type, const QString &folder);

    [[nodiscard]] QIcon loadIcon(const QString &name, const QColor &baseColor, const QColor &themeColor);
    [[nodiscard]] QIcon loadIconEx(const QString &name, bool isAdjustColor);
    [[nodiscard]] QIcon cloneIcon(const QIcon &icon);
    [[nodiscard]] QString iconName(const QIcon &icon) const;
    [[nodiscard]] IconType iconType(const QIcon &icon) const;
    void adjustIconColor(qint64 cacheKey, const QColor &baseColor, const QColor &themeColor);
    void setIconSkinGetter(IKSkinIconColorGetter *getter) { m_iconSkinGetter = getter; }

    KCacheSource *cacheSource() override;

private:
    struct KIcon
    {
        QIcon icon;
        /// Owned by `icon`.
        KIconEngine *engine = nullptr;
    };

    [[nodiscard]] std::unique_ptr<KIconEngine> makeEngine(const QString &name) const;
    QIcon registerIcon(std::unique_ptr<KIconEngine> engine);
    [[nodiscard]] const KIconEngine *namedEngine(const QIcon &icon) const;
    void passOnSearchPaths();

    tavorin::IconSearchPaths m_searchPaths;
    /// From addIconSearchDir(). They outlast a switch.
    tavorin::IconSearchPaths m_extraSearchPaths;
    QHash<qint64, KIcon> m_iconsByKey;
    /// The first icon of each name.
    QHash<QString, KIcon> m_iconsByName;
    std::optional<KCacheSkinMuiSource> m_cacheSource;
    IKSkinIconColorGetter *m_iconSkinGetter = nullptr;
    bool m_isSwitching = false;
    /// Owns nothing: its end tells the engines that this loader has gone.
    const std::shared_ptr<ICacheGetter> m_self{this, [](ICacheGetter *) {}};
};
