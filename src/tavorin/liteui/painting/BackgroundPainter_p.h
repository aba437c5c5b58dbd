#pragma once

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/painting/ThemeItems_p.h>

namespace tavorin {

/// Paints one background, directly.
class BackgroundPainter
{
public:
    BackgroundPainter(QPainter *painter, const QRect &rect, const ThemeItems &items,
                      const KDrawHelper::KDrawBackGroundExArgs &args);

    void paint() const;
    /// With a colour as the only fill, and images above the fill but below a border that has none.
    void paintMessageButton() const;

private:
    enum class ImageLevel { Below, Above };

    void paintLayers(const QBrush &fill, ImageLevel level) const;
    /// Returns the area that is left for images above the fill.
    QRect paintShape(const QBrush &fill) const;
    void paintRing(const QBrush &fill, const QColor &border) const;
    void paintBorder(const QRect &rect, const QColor &color) const;
    void paintImages(const QRect &rect) const;
    void paintFocus() const;

    /// Switches on the theme's render hints for a rounded shape, and tells whether there are any.
    bool applyRenderHints() const;
    void fillOutline(const QRect &rect, int radius, const QBrush &brush) const;
    [[nodiscard]] QPainterPath outline(const QRect &rect, int radius) const;
    [[nodiscard]] QBrush colorFill() const;
    [[nodiscard]] QColor borderColor() const;

    QPainter *m_painter;
    QRect m_rect;
    const ThemeItems &m_items;
    const KDrawHelper::KDrawBackGroundExArgs &m_args;
    int m_roundFlags;
    int m_radius;
};

} // namespace tavorin
