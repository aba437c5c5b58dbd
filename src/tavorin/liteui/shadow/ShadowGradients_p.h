#pragma once

#include <QLinearGradient>
#include <QRadialGradient>

/// The default ramps of the shadow windows and the rules of their settings, shared by the border and the line.
namespace tavorin::liteui::shadow {

enum class EdgeRamp { Near, Far };

/// An edge's ramp from its darkest colour at 0.0 to transparent at 1.0; `Far` fades later (left and top are near).
[[nodiscard]] QLinearGradient edgeGradient(QPointF start, QPointF finalStop, EdgeRamp ramp);
[[nodiscard]] QRadialGradient radialGradient(QPointF centre, const QGradientStops &stops);

/// Whether the gradient has stops of its own: an empty QGradient reports two default ones.
[[nodiscard]] bool hasStops(const QGradient &gradient);

/// A thickness below 1 means none.
[[nodiscard]] constexpr int validThickness(int thickness)
{
    return thickness < 1 ? 0 : thickness;
}

/// A multiplier of 0 or less leaves the colours as they are.
[[nodiscard]] constexpr float validColorMultiplier(float multiplier)
{
    return multiplier <= 0.0f ? 1.0f : multiplier;
}

} // namespace tavorin::liteui::shadow
