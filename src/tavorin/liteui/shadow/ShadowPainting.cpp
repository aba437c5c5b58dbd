/*
 * Paints the shadows of the border window and of the single line. Both reach drawShadowBorder(),
 * which builds an edge strip from one-pixel lines, each coloured by sampling the gradients at its
 * depth and blended towards the corner colours at its ends. The border adds radial corners,
 * slivers at rounded host corners and a frame on top. Gradients without stops of their own switch
 * off the part they would colour.
 */
#include "ShadowPainting_p.h"

#include "KLiteStyleOptionShadowBorder.h"
#include "KLiteStyleOptionShadowLine.h"
#include "ShadowGradients_p.h"

#include <tavorin/liteui/KDrawHelper.h>
#include <tavorin/liteui/KLiteStyle.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace tavorin::liteui::shadow;

namespace {

// The order must match KLiteStyleOptionShadowBorder::Edge and the arrays in paintShadowBorder(),
// since one number indexes them all.
enum Side { Left, Top, Right, Bottom };

constexpr int kMaxAlpha = 255;
constexpr int kFrameRadius = 4;
// A side shorter than this gets no line shadow, because drawShadowBorder() rejects a blend longer
// than the strip.
constexpr int kLineBlendLength = 15;
constexpr double kQuarterTurn = 90.0;
constexpr double kHalfTurn = 180.0;
constexpr double kThreeQuarterTurns = 270.0;

// Alpha 66 times 1.5 gives 99, and 200 times 2 is held at 255. An invalid colour passes through
// unchanged.
QColor multiplied(QColor color, double multiplier)
{
    if (color.isValid())
        color.setAlpha(std::clamp(static_cast<int>(color.alpha() * multiplier), 0, kMaxAlpha));
    return color;
}

} // namespace

namespace tavorin::liteui::shadow {

// Returns the slivers in the order top left, top right, bottom left, bottom right, or four empty
// paths for a radius of 0 or less. `rect` is the shadow window; the host is what remains inside
// `thickness`.
std::array<QPainterPath, 4> roundFills(const QRect &rect, int thickness, int radius)
{
    std::array<QPainterPath, 4> paths;
    if (radius <= 0)
        return paths;
    const int t = std::max(thickness, 0);
    const int diameter = 2 * radius;
    // QRect::right() is the last column inside, hence the + 1: in a window 120 wide with t 10, the
    // host ends with column 109 and its outer edge is at 110.
    const QPoint corners[] = {{rect.left() + t, rect.top() + t},
                              {rect.right() - t + 1, rect.top() + t},
                              {rect.left() + t, rect.bottom() + 1 - t},
                              {rect.right() - t + 1, rect.bottom() + 1 - t}};
    // The circle's box lies inside the host at each corner, and the arc runs counter-clockwise from the start angle.
    const QPoint boxOffsets[] = {{0, 0}, {-diameter, 0}, {0, -diameter}, {-diameter, -diameter}};
    // Qt counts angles from three o'clock. For the bottom right corner at (110, 110) and radius 8,
    // the arc runs from (102, 110) to (110, 102), and closing the path through the corner leaves
    // just the sliver outside the circle.
    const double startAngles[] = {kQuarterTurn, 0.0, kHalfTurn, kThreeQuarterTurns};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        paths[i].moveTo(corners[i]);
        paths[i].arcTo(QRectF(corners[i] + boxOffsets[i], QSizeF(diameter, diameter)), startAngles[i], kQuarterTurn);
        paths[i].closeSubpath();
    }
    return paths;
}

// Paints strips, corners and slivers first and the frame last, so that the frame stays on top. The
// painter's pen and brush are not restored, and antialiasing is off after a shadow. The strips
// take option.rect to start at (0, 0), as a whole window's does.
void paintShadowBorder(const KLiteStyleOptionShadowBorder &option, QPainter *painter)
{
    const QRect &r = option.rect;
    const int t = std::max(option.borderThickness, 0);
    const double m = option.colorMultiplier;
    if (option.drawShadow) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::NoBrush);

        // The outermost column and row on the left, top and right stay clear; the bottom strip reaches the last row.
        const QRect strips[] = {{1, t, t - 1, r.height() - 2 * t - 1},
                                {t, 1, r.width() - 2 * t - 1, t - 1},
                                {r.right() - t + 1, t, t - 1, r.height() - 2 * t - 1},
                                {t, r.height() - t, r.width() - 2 * t - 1, t}};
        const QGradient *edges[] = {&option.leftGradient, &option.topGradient, &option.rightGradient,
                                    &option.bottomGradient};
        // Start and end follow the direction in drawShadowBorder(): left runs down and top runs
        // right, but right runs up and bottom runs left. Swapping a pair would blend each end into
        // the opposite corner's colour.
        const QGradient *startCorners[] = {&option.topLeftCorner, &option.topLeftCorner, &option.bottomRightCorner,
                                           &option.bottomRightCorner};
        const QGradient *endCorners[] = {&option.bottomLeftCorner, &option.topRightCorner, &option.topRightCorner,
                                         &option.bottomLeftCorner};
        for (int side = Left; side <= Bottom; ++side) {
            if (hasStops(*edges[side]))
                KLiteStyle::drawShadowBorder(painter, *edges[side], *startCorners[side], *endCorners[side], m,
                                             strips[side], option.blendLength[side], side);
        }

        painter->setRenderHint(QPainter::Antialiasing, true);
        const QRadialGradient *corners[] = {&option.topLeftCorner, &option.topRightCorner, &option.bottomLeftCorner,
                                            &option.bottomRightCorner};
        const QRadialGradient *rounds[] = {&option.topLeftRound, &option.topRightRound, &option.bottomLeftRound,
                                           &option.bottomRightRound};
        // _drawShadowCorner() drops the first row and column of a box, so the right and bottom
        // boxes begin one pixel early: at width 120 and t 10 the box starts at 109 and fills from
        // 110, where the right strip begins.
        const QRect boxes[] = {{r.left() + 1, r.top() + 1, t - 1, t - 1},
                               {r.right() - t, r.top() + 1, t - 1, t - 1},
                               {r.left() + 1, r.bottom() - t, t - 1, t},
                               {r.right() - t, r.bottom() - t, t - 1, t}};
        const auto fills = roundFills(r, t, option.radius);
        for (std::size_t i = 0; i < fills.size(); ++i) {
            // This skips the sliver too, so a corner without stops leaves its rounded part
            // unpainted.
            if (!hasStops(*corners[i]))
                continue;
            KLiteStyle::_drawShadowCorner(painter, boxes[i], *corners[i], m);
            if (!fills[i].isEmpty()) {
                painter->setBrush(*rounds[i]);
                painter->drawPath(fills[i]);
            }
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
    }

    // A one-pixel outline includes its far end: a host 100 wide at x 10 needs lines at 10 and 109,
    // thus a width of 99.
    const QRect inner = option.hostRect.adjusted(0, 0, -1, -1);
    painter->setBrush(Qt::NoBrush);
    // The split frame wins over the plain one and doesn't need drawFrame. Its halves are open
    // paths, so no line crosses the host at the split; the upper half comes second and keeps its
    // colour where they meet.
    if (option.drawSplitFrame) {
        const int x = inner.x();
        const int y = inner.y();
        const int d = option.upperFrameHeight;
        QPainterPath lower(QPointF(x, y + d));
        lower.lineTo(x, y + inner.height());
        lower.lineTo(x + inner.width(), y + inner.height());
        lower.lineTo(x + inner.width(), y + d);
        painter->setPen(option.lowerFrameColor);
        painter->drawPath(lower);
        QPainterPath upper(QPointF(x, y + d));
        upper.lineTo(x, y);
        upper.lineTo(x + inner.width(), y);
        upper.lineTo(x + inner.width(), y + d);
        painter->setPen(option.frameColor);
        painter->drawPath(upper);
    } else if (option.drawFrame) {
        painter->setPen(option.frameColor);
        painter->drawPath(KDrawHelper::getBoundPath(inner, kFrameRadius, 0));
    }
}

} // namespace tavorin::liteui::shadow

// Works from the outer line inward: i = 0 samples position 1.0, the transparent end, and with a
// thickness of 9 the innermost line samples 1/9, close to the darkest end.
void KLiteStyle::drawShadowBorder(QPainter *painter, const QGradient &edge, const QGradient &startCorner,
                                  const QGradient &endCorner, double multiplier, const QRect &rect, int blendLength,
                                  int side)
{
    const bool across = side == Left || side == Right;
    const int thickness = across ? rect.width() : rect.height();
    const double length = across ? rect.height() : rect.width();
    if (length <= 0 || !hasStops(edge))
        return;
    // With length 99 and blend 30, the edge colour holds from about 0.30 to 0.70. At length 40 the
    // points cross, at 0.75 and 0.25, yet setColorAt() sorts its stops, so the blends just get
    // shorter. A negative blend, or one longer than the strip, paints nothing.
    const double a = blendLength / length;
    const double b = (length - blendLength) / length;
    if (a < 0.0 || a > 1.0 || b < 0.0 || b > 1.0)
        return;
    // An end whose corner has no stops keeps the edge colour right up to the end.
    const bool blendStart = hasStops(startCorner);
    const bool blendEnd = hasStops(endCorner);

    for (int i = 0; i < thickness; ++i) {
        const double p = 1.0 - static_cast<double>(i) / thickness;
        const QColor edgeColor = multiplied(_getColorFromGradient(edge, p), multiplier);
        QPoint from;
        QPoint to;
        switch (side) {
        case Left:
            from = {rect.left() + i, rect.top()};
            to = {rect.left() + i, rect.top() + rect.height()};
            break;
        case Top:
            from = {rect.left(), rect.top() + i};
            to = {rect.left() + rect.width(), rect.top() + i};
            break;
        case Right:
            from = {rect.right() - i, rect.top()};
            to = {rect.right() - i, rect.top() + rect.height()};
            break;
        default:
            from = {rect.left(), rect.bottom() - i};
            to = {rect.left() + rect.width(), rect.bottom() - i};
            break;
        }
        // Position 0 lies at the start corner. The ramp runs between the line's own end points: one relative to
        // its bounding box would collapse, since a straight line's box has no width or no height.
        const bool reversed = side == Right || side == Bottom;
        QLinearGradient along(reversed ? to : from, reversed ? from : to);
        if (blendStart) {
            along.setColorAt(0.0, multiplied(_getColorFromGradient(startCorner, p), multiplier));
            along.setColorAt(a, edgeColor);
        } else {
            along.setColorAt(0.0, edgeColor);
        }
        if (blendEnd) {
            along.setColorAt(b, edgeColor);
            along.setColorAt(1.0, multiplied(_getColorFromGradient(endCorner, p), multiplier));
        } else {
            along.setColorAt(1.0, edgeColor);
        }
        painter->setPen(QPen(QBrush(along), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        painter->drawLine(from, to);
    }
}

// Samples a gradient's stops regardless of its geometry. Only the alpha is interpolated; the other
// channels come from the later stop. Between alpha 18 at 0.5 and 0 at 1.0, position 0.75 gives 9.
QColor KLiteStyle::_getColorFromGradient(const QGradient &gradient, double position)
{
    // Without this, Qt's default black and white stops would be sampled; the result is an invalid
    // colour instead.
    if (!hasStops(gradient))
        return {};
    const QGradientStops stops = gradient.stops();
    const auto found = std::find_if(stops.cbegin(), stops.cend(),
                                    [position](const QGradientStop &stop) { return stop.first >= position; });
    if (found == stops.cbegin())
        return found->second;
    if (found == stops.cend())
        return stops.last().second;
    // The divisor can't be zero: `before` lies strictly below the position and `found` at or above
    // it.
    const QGradientStop &before = *(found - 1);
    const double f = (position - before.first) / (found->first - before.first);
    QColor color = found->second;
    color.setAlpha(static_cast<int>(before.second.alpha() + (found->second.alpha() - before.second.alpha()) * f));
    return color;
}

void KLiteStyle::_drawShadowCorner(QPainter *painter, const QRect &box, QRadialGradient gradient, double multiplier)
{
    // The painter would fill a box of negative size as its mirror image, which a shadow too thin for corners makes.
    const QRect filled = box.adjusted(1, 1, 0, 0);
    // A thickness of 2 gives a box one pixel wide, which is empty after the adjustment, so corners
    // first appear at 3.
    if (filled.isEmpty())
        return;
    QGradientStops stops = gradient.stops();
    for (QGradientStop &stop : stops)
        stop.second = multiplied(stop.second, multiplier);
    // The gradient is a copy, so scaling its stops leaves the option's own colours as they were
    // for the next paint.
    gradient.setStops(stops);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawRect(filled);
}

void KLiteStyle::drawPrimitive_KShadowBorder(const KLiteStyleOptionShadowBorder *option, QPainter *painter,
                                             const QWidget *) const
{
    paintShadowBorder(*option, painter);
}

// Every side, vertical ones included, takes its colour from bottomGradient; rightGradient and
// leftGradient serve only as the colours at the start and the end. The option must not be null.
void KLiteStyle::drawPrimitive_KShadowLine(const KLiteStyleOptionShadowLine *option, QPainter *painter,
                                           const QWidget *) const
{
    if (!option->visible)
        return;
    int side;
    // Qt's alignment flags are bit values, so they are mapped to the small numbers that
    // drawShadowBorder() expects; combined flags match no case and paint nothing.
    switch (option->side) {
    case Qt::AlignLeft:
        side = Left;
        break;
    case Qt::AlignTop:
        side = Top;
        break;
    case Qt::AlignRight:
        side = Right;
        break;
    case Qt::AlignBottom:
        side = Bottom;
        break;
    default:
        return;
    }
    // The whole window is the strip, so its lines run from the window's outer edge inward to darkest at the host.
    drawShadowBorder(painter, option->bottomGradient, option->rightGradient, option->leftGradient,
                     option->colorMultiplier, option->rect, kLineBlendLength, side);
}
