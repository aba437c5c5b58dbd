/*
 * A resize turns the stored orientation, thickness and margins into a fixed thickness for the
 * widget and a rectangle for the line, and painting fills that rectangle. The setters neither
 * recompute the rectangle nor ask for a repaint. The theme is looked up at each paint, so the
 * brush is chosen afresh every time.
 */
#include "KSeparatorLine.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>

namespace {

constexpr double kLineWidth = 1.0;
constexpr QRgb kLineGrey = 0xffe5e5e5;

} // namespace

// The cast drops a fraction, so a thickness scaled to 1.5 would become 1. The rectangle stays
// empty until the first resize event.
KSeparatorLine::KSeparatorLine(QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent)
    , m_lineWidth(int(KLiteStyle::dpiScaled(kLineWidth)))
    , m_lineBrush(QColor(kLineGrey))
    , m_orientation(orientation)
{
}

void KSeparatorLine::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
}

Qt::Orientation KSeparatorLine::getOrientation() const
{
    return m_orientation;
}

void KSeparatorLine::setMargin(const QMargins &margin)
{
    m_margin = margin;
}

QMargins KSeparatorLine::margin() const
{
    return m_margin;
}

void KSeparatorLine::setLineWidth(int width)
{
    m_lineWidth = width;
}

int KSeparatorLine::lineWidth() const
{
    return m_lineWidth;
}

void KSeparatorLine::setLineColor(const QColor &color)
{
    m_lineBrush = QBrush(color);
}

void KSeparatorLine::setLineBrush(const QBrush &brush)
{
    m_lineBrush = brush;
}

void KSeparatorLine::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(m_lineRect, lineBrush());
}

void KSeparatorLine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLineRect();
}

void KSeparatorLine::updateLineRect()
{
    // With a thickness of 1 and margins of 2 on the left and 3 on the right, a vertical line's
    // widget is fixed at 6 and its rectangle starts at x = 2.
    if (m_orientation == Qt::Vertical) {
        setFixedWidth(m_lineWidth + m_margin.left() + m_margin.right());
        m_lineRect = QRect(0, 0, m_lineWidth, height() - m_margin.top() - m_margin.bottom());
    } else {
        setFixedHeight(m_lineWidth + m_margin.top() + m_margin.bottom());
        m_lineRect = QRect(0, 0, width() - m_margin.left() - m_margin.right(), m_lineWidth);
    }
    // moveTopLeft() keeps the size computed above, whereas setTopLeft() would shrink the
    // rectangle.
    m_lineRect.moveTopLeft(QPoint(m_margin.left(), m_margin.top()));
}

QBrush KSeparatorLine::lineBrush() const
{
    const QVariant chosen = property(KDrawHelper::ObjectThemeClassName);
    // A property set to an empty text is still valid, so it replaces the default class.
    const QString themeClass = chosen.isValid() ? chosen.toString() : QStringLiteral("KSeparatorLine");
    if (!KDrawHelper::hasThemeClass(themeClass))
        return m_lineBrush;
    const QString item = QLatin1String(KDrawHelper::Prop_Separator);
    if (const QGradient gradient = KDrawHelper::getGradientFromTheme(themeClass, item);
        gradient.type() != QGradient::NoGradient)
        return gradient;
    if (const QColor color = KDrawHelper::getColorFromTheme(themeClass, item); color.isValid())
        return color;
    return m_lineBrush;
}

#include "moc_KSeparatorLine.cpp"
