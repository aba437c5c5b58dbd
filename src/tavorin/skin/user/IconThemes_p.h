#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>

#include <optional>

class IKResourceLoader;
class IKThememLoader;

namespace tavorin::skin {

/// Which objects draw their icons in which icon theme, and the recoloured clones that were generated for them.
class IconThemes : public QObject
{
public:
    struct Colors
    {
        QColor base;
        QColor theme;
    };

    IconThemes(IKThememLoader &theme, IKResourceLoader &resources);

    void addArea(const QObject *area, const QString &iconTheme);
    /// That of the nearest area among `object` and its ancestors, or none.
    [[nodiscard]] QString findTheme(const QObject *object) const;

    /// There is one clone for each icon and icon theme, and never a clone of a clone.
    [[nodiscard]] QIcon iconFor(const QObject *object, const QIcon &icon);
    /// The icon that `icon` was generated from, else itself.
    [[nodiscard]] QIcon sourceOf(const QIcon &icon) const;
    /// The colours that a generated icon should have under the present theme data.
    [[nodiscard]] std::optional<Colors> colorsOf(const QIcon &icon) const;

    /// Edits an icon theme, whose icons follow: the base colour, both colours, or none to take all edits back.
    void setUserColors(const QString &iconTheme, const QStringList &colorTexts);

private:
    struct BoundObject
    {
        /// Tells a new object at the same address from the one that is gone.
        QPointer<const QObject> guard;
        QString iconTheme;
    };

    struct Origin
    {
        QIcon source;
        QString iconTheme;
    };

    void removeArea(const QObject *area);
    [[nodiscard]] QString boundTheme(const QObject *object);
    [[nodiscard]] QIcon generate(const QIcon &source, const QString &iconTheme);
    [[nodiscard]] Colors themeColors(const QString &iconTheme) const;
    void recolor(const QIcon &generated, const QString &iconTheme);

    IKThememLoader &m_theme;
    IKResourceLoader &m_resources;
    QHash<const QObject *, QString> m_areas;
    QHash<const QObject *, BoundObject> m_boundObjects;
    /// By icon theme, then by the cache key of the source.
    QHash<QString, QHash<qint64, QIcon>> m_generatedIcons;
    /// By the cache key of the generated icon.
    QHash<qint64, Origin> m_origins;
};

} // namespace tavorin::skin
