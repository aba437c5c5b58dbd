#pragma once

#include <QIcon>
#include <QPixmap>
#include <QVariant>
#include <QVector>

namespace tavorin {

/// An icon made of SVG drawings, with the pixmaps that were rendered from them. It needs no file once it is built.
class SvgIcon
{
public:
    /// Ignores what is no SVG. A mode may have drawings of several sizes; of two with the same size the later counts.
    void addDrawing(const QByteArray &svg, QIcon::Mode mode);

    [[nodiscard]] bool isNull() const { return m_drawings.isEmpty(); }
    [[nodiscard]] QList<QSize> availableSizes(QIcon::Mode mode) const;

    /// Whether pixmap() can answer without rendering.
    [[nodiscard]] bool isPixmapCache(const QSize &size, QIcon::Mode mode) const;
    /// The drawing that suits `size` best, stretched to it. The style derives the look of a mode that has none.
    [[nodiscard]] QPixmap pixmap(const QSize &size, QIcon::Mode mode);

    /// For the persistent cache, which cannot carry a QIcon with an engine of our own.
    [[nodiscard]] QVariant toRecord() const;
    /// A null icon for anything but a record.
    [[nodiscard]] static SvgIcon fromRecord(const QVariant &record);

private:
    struct Drawing
    {
        QIcon::Mode mode;
        QSize size;
        QByteArray svg;
    };

    struct Rendering
    {
        QIcon::Mode mode;
        QPixmap pixmap;
    };

    [[nodiscard]] QIcon::Mode drawnMode(QIcon::Mode mode) const;
    [[nodiscard]] QSize deviceSize(const Drawing &drawing) const;
    [[nodiscard]] const Drawing &bestDrawing(const QSize &size, QIcon::Mode drawnMode) const;
    [[nodiscard]] QPixmap keptPixmap(const QSize &size, QIcon::Mode drawnMode) const;
    [[nodiscard]] QPixmap render(const QSize &size, QIcon::Mode drawnMode);

    QVector<Drawing> m_drawings;
    /// Oldest first.
    QVector<Rendering> m_renderings;
};

} // namespace tavorin
