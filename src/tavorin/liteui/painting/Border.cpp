/*
 * Strokes the themed outline of a rectangle and leaves its inside unfilled. One overload asks
 * ThemeItems for the colour that fits the state and hover progress, then hands it to the other,
 * which builds the pen and draws. The pen and brush set there stay on the painter afterwards.
 */
#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/painting/ThemeItems_p.h>

#include <QPainter>

using tavorin::ThemeItems;

namespace KDrawHelper {
namespace {

QPen borderPen(const ThemeItems &items, const QColor &color)
{
    // To Qt a width of 0 means a hairline; to a skin it means no border.
    const int width = items.hint(Prop_BorderWidth, 1);
    if (width <= 0)
        return Qt::NoPen;

    const int style = items.hint(Prop_BorderStyle, Qt::SolidLine);
    // Anything outside NoPen (0) to DashDotDotLine (5) becomes a solid line, so 6, Qt's custom
    // dash, does too.
    const bool known = style >= Qt::NoPen && style <= Qt::DashDotDotLine;
    return QPen(color, width, known ? Qt::PenStyle(style) : Qt::SolidLine);
}

} // namespace

void drawBorder(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *option,
                int roundFlags, int radius, double hoverProgress, const QString &name, const BoundPathFunc &pathFunc)
{
    const QColor color = ThemeItems(themeClass, option).borderColor(hoverProgress, name);
    drawBorder(painter, rect, themeClass, option, color, roundFlags, radius, hoverProgress, pathFunc);
}

void drawBorder(QPainter *painter, const QRect &rect, const QString &themeClass, const QStyleOption *,
                const QColor &color, int roundFlags, int radius, double, const BoundPathFunc &pathFunc)
{
    // An invalid QColor would otherwise be painted as black.
    if (!color.isValid())
        return;
    painter->setPen(borderPen(ThemeItems(themeClass), color));
    painter->setBrush(Qt::NoBrush);
    // An empty pathFunc falls back to the standard outline.
    painter->drawPath(pathFunc ? pathFunc(rect, radius, roundFlags) : getBoundPath(rect, radius, roundFlags));
}

} // namespace KDrawHelper
