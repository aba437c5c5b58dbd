#include "ShadowGradients_p.h"

namespace tavorin::liteui::shadow {

namespace {

constexpr QRgb kEdgeDarkest = 0x42000000;
constexpr QRgb kEdgeMiddle = 0x12000000;
constexpr QRgb kTransparent = 0x00000000;
constexpr double kEdgeDarkestUntil = 0.1;
constexpr double kNearMiddle = 0.5;
constexpr double kFarMiddle = 0.6;

} // namespace

QLinearGradient edgeGradient(QPointF start, QPointF finalStop, EdgeRamp ramp)
{
    QLinearGradient gradient(start, finalStop);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setSpread(QGradient::PadSpread);
    gradient.setStops({{0.0, QColor::fromRgba(kEdgeDarkest)},
                       {kEdgeDarkestUntil, QColor::fromRgba(kEdgeDarkest)},
                       {ramp == EdgeRamp::Near ? kNearMiddle : kFarMiddle, QColor::fromRgba(kEdgeMiddle)},
                       {1.0, QColor::fromRgba(kTransparent)}});
    return gradient;
}

QRadialGradient radialGradient(QPointF centre, const QGradientStops &stops)
{
    QRadialGradient gradient(centre, 1.0, centre);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setSpread(QGradient::PadSpread);
    gradient.setStops(stops);
    return gradient;
}

bool hasStops(const QGradient &gradient)
{
    return gradient.type() != QGradient::NoGradient;
}

} // namespace tavorin::liteui::shadow
