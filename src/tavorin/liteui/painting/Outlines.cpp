/*
 * Builds closed outlines whose corners are rounded or square according to the round flags.
 * getBoundPath() uses true arcs of a given radius, while getBoundPath2() takes a one-pixel step
 * out of each flagged corner. Both work on a QRectF, whose right and bottom edges lie at left +
 * width and top + height, one more than QRect reports.
 */
#include <tavorin/liteui/KDrawHelper.h>

namespace KDrawHelper {
namespace {

/// Angles as QPainterPath counts them: in degrees, counter-clockwise from three o'clock.
enum Angle { East = 0, North = 90, West = 180, South = 270 };
constexpr int kQuarterTurn = 90;

} // namespace

QPainterPath getBoundPath(const QRect &rect, int radius, int roundFlags)
{
    const QRectF edges(rect);
    QPainterPath path;
    if (roundFlags == 0) {
        path.addRect(edges);
        return path;
    }

    const qreal diameter = 2.0 * radius;
    const qreal rightArcX = edges.right() - diameter;
    const qreal bottomArcY = edges.bottom() - diameter;
    // A square corner has no inset, so the straight lines meet in the corner itself and turn()
    // adds nothing.
    const auto inset = [=](RoundFlag corner) { return roundFlags & corner ? radius : 0; };
    const auto turn = [&](RoundFlag corner, qreal x, qreal y, Angle from) {
        if (roundFlags & corner)
            path.arcTo(x, y, diameter, diameter, from, kQuarterTurn);
    };

    // The path runs counter-clockwise, as the arcs do, so each arc begins where the line before it
    // ends. For 100 x 40 at the origin with radius 8, it starts at (8, 0), curves to (0, 8), goes
    // down to (0, 32) and curves to (8, 40).
    path.moveTo(edges.left() + inset(RoundTopLeft), edges.top());
    turn(RoundTopLeft, edges.left(), edges.top(), North);
    path.lineTo(edges.left(), edges.bottom() - inset(RoundBottomLeft));
    turn(RoundBottomLeft, edges.left(), bottomArcY, West);
    path.lineTo(edges.right() - inset(RoundBottomRight), edges.bottom());
    turn(RoundBottomRight, rightArcX, bottomArcY, South);
    path.lineTo(edges.right(), edges.top() + inset(RoundTopRight));
    turn(RoundTopRight, rightArcX, edges.top(), East);
    path.closeSubpath();
    return path;
}

QPainterPath getBoundPath2(const QRect &rect, int roundFlags)
{
    if (roundFlags == 0)
        return getBoundPath(rect, 0, 0);

    // Clockwise around the corners. Each has the direction in which the outline arrives and the one in which it leaves.
    QPolygonF outline;
    // At the top right corner (10, 0), arriving rightwards and leaving downwards, this adds (9,
    // 0), (9, 1) and (10, 1).
    const auto turn = [&](RoundFlag corner, QPointF at, QPointF arriving, QPointF leaving) {
        if (roundFlags & corner)
            outline << at - arriving << at - arriving + leaving << at + leaving;
        else
            outline << at;
    };
    constexpr QPointF kRight(1, 0);
    constexpr QPointF kDown(0, 1);
    const QRectF edges(rect);
    turn(RoundTopLeft, edges.topLeft(), -kDown, kRight);
    turn(RoundTopRight, edges.topRight(), kRight, kDown);
    turn(RoundBottomRight, edges.bottomRight(), kDown, -kRight);
    turn(RoundBottomLeft, edges.bottomLeft(), -kRight, -kDown);

    QPainterPath path;
    path.addPolygon(outline);
    // addPolygon() leaves the subpath open, so the last edge is added here.
    path.closeSubpath();
    return path;
}

QPainterPath getBoundPath2(const QRect &rect)
{
    return getBoundPath2(rect, RoundAll);
}

} // namespace KDrawHelper
