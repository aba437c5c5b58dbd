/*
 * Paints the layers of one background: fill, border, images and focus line. The constructor
 * settles the rounding, then paint() or paintMessageButton() picks the fill and whether images go
 * below or above it, and paintLayers() does the rest in order. paintShape() chooses among three
 * ways to combine fill and border, and returns the area that images above the fill may cover. A
 * brush without a style stands for "no fill" throughout, and several of the choices hang on it.
 */
#include "BackgroundPainter_p.h"

#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

using namespace KDrawHelper;

namespace tavorin {
namespace {

constexpr int kNoRenderHints = -1;
/// Larger than any window, and small enough that a skin's numbers cannot overflow when they are scaled or added.
constexpr int kMaxLength = 1 << 16;

int boundedLength(int length)
{
    // A negative length from a skin becomes 0, so an inset cannot grow a rect.
    return std::clamp(length, 0, kMaxLength);
}

QRect inset(const QRect &rect, int by)
{
    return rect.adjusted(by, by, -by, -by);
}

} // namespace

BackgroundPainter::BackgroundPainter(QPainter *painter, const QRect &rect, const ThemeItems &items,
                                     const KDrawBackGroundExArgs &args)
    : m_painter(painter)
    , m_rect(rect)
    , m_items(items)
    , m_args(args)
    , m_roundFlags(args.roundFlags)
    , m_radius(args.borderRadius)
{
    // With overrideRound, the caller's flags and radius are used as they are. Otherwise they are
    // only fallbacks for the skin's hints, and the radius is scaled for the screen whichever of
    // the two it comes from.
    if (!args.overrideRound) {
        m_roundFlags = items.stateHint(Prop_RoundFlags, args.roundFlags);
        m_radius = int(KLiteStyle::dpiScaled(boundedLength(items.stateHint(Prop_BorderRadius, args.borderRadius))));
    }
}

void BackgroundPainter::paint() const
{
    // A gradient for the state wins over the plain color.
    const QGradient gradient = m_items.stateGradient(Prop_Background);
    paintLayers(gradient.type() == QGradient::NoGradient ? colorFill() : QBrush(gradient),
                m_items.stateHint(Prop_ImgLower, 0) == 1 ? ImageLevel::Below : ImageLevel::Above);
}

void BackgroundPainter::paintMessageButton() const
{
    const QBrush fill = colorFill();
    // Without a fill, the images go first so that the border is drawn over them.
    paintLayers(fill, fill.style() == Qt::NoBrush ? ImageLevel::Below : ImageLevel::Above);
}

void BackgroundPainter::paintLayers(const QBrush &fill, ImageLevel level) const
{
    // With a fill, a class that only inherits its images shows none.
    const bool showsImages = fill.style() == Qt::NoBrush || hasThemeImage(m_items.themeClass());
    if (showsImages && level == ImageLevel::Below)
        paintImages(m_rect);
    const QRect inside = paintShape(fill);
    if (showsImages && level == ImageLevel::Above)
        paintImages(inside);
    paintFocus();
}

QRect BackgroundPainter::paintShape(const QBrush &fill) const
{
    const QColor border = borderColor();
    if (fill.style() == Qt::NoBrush) {
        paintBorder(m_rect, border);
        return m_rect;
    }
    if (!border.isValid() || border.alpha() == 0) {
        applyRenderHints();
        fillOutline(m_rect, m_radius, fill);
        return m_rect;
    }
    // A ring needs an opaque fill, because the border color is laid under the whole shape and
    // would shine through a translucent one. The hints are applied only if the fill passes that
    // test.
    if (fill.isOpaque() && applyRenderHints()) {
        paintRing(fill, border);
        return m_rect;
    }
    fillOutline(m_rect, m_radius, fill);
    // An aliased stroke lies to the right of and below its path.
    paintBorder(m_rect.adjusted(0, 0, -1, -1), border);
    // Keeps the images off the border: of a rect of 100 by 30 they get 98 by 28.
    return inset(m_rect, 1);
}

void BackgroundPainter::paintRing(const QBrush &fill, const QColor &border) const
{
    // What shows between two filled shapes stays sharp along the edges, where an antialiased stroke would blur.
    fillOutline(m_rect, m_radius, border);
    const int width = boundedLength(m_items.hint(Prop_BorderWidth, 1));
    // A radius of 6 with a width of 1 gives an inner radius of 5, and a width beyond the radius
    // gives square inner corners. If a rect is 10 wide and the border 5, nothing is left inside
    // and the border color fills it all.
    if (const QRect inside = inset(m_rect, width); inside.isValid())
        fillOutline(inside, std::max(m_radius - width, 0), fill);
}

void BackgroundPainter::paintBorder(const QRect &rect, const QColor &color) const
{
    drawBorder(m_painter, rect, m_items.themeClass(), m_items.option(), color, m_roundFlags, m_radius,
               m_args.hoverProgress, m_args.boundPathFunc);
}

void BackgroundPainter::paintImages(const QRect &rect) const
{
    drawMultiStateImage(m_painter, rect, m_items.themeClass(), m_items.option(), m_args);
}

void BackgroundPainter::paintFocus() const
{
    // The focus state comes from the option, so without one no focus line is drawn.
    if (!m_items.option() || !(m_items.option()->state & QStyle::State_HasFocus))
        return;
    if (const QColor color = m_items.color(Prop_Focus); color.isValid()) {
        // A pen of width 0 is cosmetic: one pixel wide whatever the painter's scale.
        m_painter->setPen(QPen(color, 0));
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawPath(outline(inset(m_rect, 1), m_radius));
    }
}

bool BackgroundPainter::applyRenderHints() const
{
    // Square corners need no smoothing, so without a radius the skin's hints are not even read.
    // The result tells paintShape() whether the ring may be used.
    const int hints = m_radius > 0 ? m_items.hint(Prop_RenderHints, kNoRenderHints) : kNoRenderHints;
    if (hints == kNoRenderHints)
        return false;
    m_painter->setRenderHints(QPainter::RenderHints(QFlag(hints)));
    return true;
}

void BackgroundPainter::fillOutline(const QRect &rect, int radius, const QBrush &brush) const
{
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(brush);
    m_painter->drawPath(outline(rect, radius));
}

QPainterPath BackgroundPainter::outline(const QRect &rect, int radius) const
{
    // A caller's path function replaces the standard outline for fill, ring and focus line alike,
    // so that they keep the same shape.
    return m_args.boundPathFunc ? m_args.boundPathFunc(rect, radius, m_roundFlags)
                                : getBoundPath(rect, radius, m_roundFlags);
}

QBrush BackgroundPainter::colorFill() const
{
    const QColor color = m_items.fillColor(m_args.hoverProgress);
    // A brush made from an invalid color would be solid black, so an empty one is returned to mean
    // no fill.
    return color.isValid() ? QBrush(color) : QBrush();
}

QColor BackgroundPainter::borderColor() const
{
    return m_items.borderColor(m_args.hoverProgress, QLatin1String(Prop_Border));
}

} // namespace tavorin
