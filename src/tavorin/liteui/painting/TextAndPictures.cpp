/*
 * Draws themed text, icons and arrows, and cuts pictures to a circle. Colours come from the theme
 * or from the caller, and the style option selects the variant for the widget's state. The text
 * and arrow functions save and restore the painter, so their pens, fonts and brushes do not leak
 * into later drawing.
 */
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/painting/ThemeItems_p.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOption>

namespace KDrawHelper {
namespace {

// Disabled outranks everything else, and pressed outranks hovered. Without an option the icon
// counts as normal.
QIcon::Mode iconMode(const QIcon &icon, const QStyleOption *option)
{
    if (!option)
        return QIcon::Normal;
    if (!(option->state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if (!(option->state & (QStyle::State_Sunken | QStyle::State_MouseOver)))
        return QIcon::Normal;

    // Qt would make up a tinted picture for a mode that the icon does not have.
    const QIcon::Mode mode = option->state & QStyle::State_Sunken ? QIcon::Selected : QIcon::Active;
    // The sizes are asked for with QIcon::Off because drawIcon() paints with that state.
    return icon.availableSizes(mode, QIcon::Off).isEmpty() ? QIcon::Normal : mode;
}

/// Every pixel of an arrow. A polygon of this size would come out lopsided.
QPolygon arrowPixels(const QRect &rect)
{
    QPolygon pixels;
    // Each column loses one pixel at the top and one at the bottom. For 4 x 8 the columns hold 9,
    // 7, 5, 3 and 1 pixels, with the tip at (4, 4).
    for (int column = 0; column <= rect.width(); ++column) {
        for (int row = column; row <= rect.height() - column; ++row)
            pixels << rect.topLeft() + QPoint(column, row);
    }
    return pixels;
}

} // namespace

void drawText(QPainter *painter, const QRect &rect, const QString &text, int flags, const QFont &font,
              const QString &themeClass, const QStyleOption *option, Qt::TextElideMode elideMode, const QString &name)
{
    // The colour for the current state comes first, and the class's plain colour is used only if
    // there is none.
    QColor color = tavorin::ThemeItems(themeClass, option).stateColor(name);
    if (!color.isValid())
        color = getColorFromTheme(themeClass, name);

    painter->save();
    painter->setPen(color);
    painter->setFont(font);
    // The flags are passed to the measuring as well, so that the text is shortened under the same
    // rules by which it is drawn.
    painter->drawText(rect, flags, QFontMetricsF(font).elidedText(text, elideMode, rect.width(), flags));
    painter->restore();
}

void drawColorText(QPainter &painter, const QColor &color, const QRect &rect, int flags, const QString &text)
{
    painter.save();
    painter.setPen(color);
    painter.drawText(rect, flags, text);
    painter.restore();
}

void drawIcon(QPainter *painter, const QRect &rect, const QIcon &icon, const QStyleOption *option)
{
    if (!icon.isNull())
        icon.paint(painter, rect, Qt::AlignCenter, iconMode(icon, option), QIcon::Off);
}

void drawRightArraw(QPainter &painter, const QRect &rect, const QPen &pen, const QBrush &brush)
{
    painter.save();
    painter.setPen(pen);
    // Single points can replace the polygon only when outline and fill have the same colour, since
    // they are all drawn with the pen.
    if (brush.style() == Qt::SolidPattern && brush.color() == pen.color()) {
        painter.drawPoints(arrowPixels(rect));
    } else {
        const QPolygon triangle({{0, 0}, {0, rect.height()}, {rect.width(), rect.height() / 2}});
        painter.setBrush(brush);
        painter.drawPolygon(triangle.translated(rect.topLeft()));
    }
    painter.restore();
}

void drawRightArraw(QPainter &painter, const QRect &rect, bool enabled)
{
    const QColor color = getColorFromTheme(QStringLiteral("arrow"),
                                           enabled ? QStringLiteral("arrow-enable") : QStringLiteral("arrow-disable"));
    // The same colour for pen and brush leads to the branch that draws points.
    drawRightArraw(painter, rect, QPen(color), QBrush(color));
}

QPixmap drawCirclePixmap(const QPixmap &source, const QSize &size, const QMargins &margins)
{
    // A painter cannot work on the null pixmap that an empty size would give.
    if (size.isEmpty())
        return {};

    QPixmap result(size);
    result.fill(Qt::transparent);
    const QRect inner = result.rect().marginsRemoved(margins);
    QPainterPath clip;
    clip.addEllipse(inner);

    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The white shape is filled before the clip is set, so it also covers the margins and shows as
    // a rim around the picture. A 40 x 40 pixmap gets radius 20, a full circle.
    painter.fillPath(getBoundPath(result.rect(), size.width() / 2, RoundAll), Qt::white);
    painter.setClipPath(clip);
    // The source is stretched to the inner rectangle, whatever its own proportions are.
    painter.drawPixmap(inner, source);
    // Painting has to end before the pixmap is returned, as the painter would otherwise still be
    // active on it.
    painter.end();
    return result;
}

} // namespace KDrawHelper
