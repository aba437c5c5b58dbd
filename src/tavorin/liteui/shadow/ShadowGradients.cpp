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
    if (gradient.type() == QGradient::NoGradient)
        return false;
    // stops() makes up black and white for a gradient that has none. One colour set tells them apart: an empty
    // gradient then has one stop, fewer than it reported, while stops of its own stay as many or grow by one.
    constexpr double kProbe = 0.5;
    QGradient probe = gradient;
    probe.setColorAt(kProbe, Qt::transparent);
    return probe.stops().size() >= gradient.stops().size();
}

} // namespace tavorin::liteui::shadow
