#pragma once

#include <tavorin/skin/icons/IconFiles_p.h>
#include <tavorin/skin/icons/SvgIcon_p.h>

#include <QColor>
#include <QIconEngine>

#include <memory>

class KCacheSource;

class ICacheGetter
{
public:
    /// The source in force. While it is null, icons neither come from the persistent cache nor go there.
    virtual KCacheSource *cacheSource() = 0;

protected:
    ~ICacheGetter() = default;
};

/// The engine behind every icon of a skin. It loads on first use, from the persistent cache or else from the search
/// folders. All copies of a QIcon share it, so after reset() they all draw the new files in the new colours.
class KIconEngine : public QIconEngine
{
public:
    /// `name` is as for tavorin::findIconFiles().
    explicit KIconEngine(const QString &name);

    /// Weak, because an icon may be held for longer than its skin lives.
    void setCacheGetter(const std::weak_ptr<ICacheGetter> &getter) { m_cacheGetter = getter; }
    void setSearchPaths(const tavorin::IconSearchPaths &paths) { m_searchPaths = paths; }
    void setBaseColor(const QColor &color) { m_baseColor = color; }
    void setThemeColor(const QColor &color) { m_themeColor = color; }
    /// Which type the cache is asked for first.
    void setPngPriority(bool isPngPriority) { m_isPngPriority = isPngPriority; }
    /// Whether bitmaps other than PNG are tinted with the base colour.
    void setAdjustColor(bool isAdjustColor) { m_isAdjustColor = isAdjustColor; }

    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] IconType type() const { return m_type; }
    [[nodiscard]] const QColor &baseColor() const { return m_baseColor; }
    [[nodiscard]] const QColor &themeColor() const { return m_themeColor; }
    /// Whether something is loaded. QIcon::isNull() is false either way, since the next skin may have the icon.
    [[nodiscard]] bool hasImage() const { return !m_svg.isNull() || !m_bitmaps.isNull(); }

    void ensureLoaded();
    /// Makes the next use load again.
    void unload();
    /// unload(), and forgets the colours.
    void reset();

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    [[nodiscard]] QString key() const override;
    /// The copy shows what this engine has loaded, and has no colours of its own yet.
    [[nodiscard]] KIconEngine *clone() const override;
    void virtual_hook(int id, void *data) override;

protected:
    virtual void loadIcon();

private:
    [[nodiscard]] KCacheSource *cacheSource() const;
    [[nodiscard]] QString makeCacheKey() const;
    bool tryFindInCache(KCacheSource *source);
    void storeInCache();
    void addBitmapFile(const tavorin::IconFiles::File &file);
    [[nodiscard]] QList<QSize> loadedSizes(QIcon::Mode mode, QIcon::State state) const;

    QString m_name;
    tavorin::IconSearchPaths m_searchPaths;
    std::weak_ptr<ICacheGetter> m_cacheGetter;
    QColor m_baseColor;
    QColor m_themeColor;
    bool m_isAdjustColor = true;
    bool m_isPngPriority = false;

    bool m_loaded = false;
    IconType m_type = IconTypeUnknown;
    /// At most one of the two holds anything.
    tavorin::SvgIcon m_svg;
    QIcon m_bitmaps;
    /// Without the mark of the type. Empty when what is loaded must not be stored.
    QString m_cacheKey;
};
