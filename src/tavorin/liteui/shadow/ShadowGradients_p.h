#pragma once

#include <QLinearGradient>
#include <QRadialGradient>

/// The default ramps of the shadow windows, shared by the options of the border and of the line.
namespace tavorin::liteui::shadow {

enum class EdgeRamp { Near, Far };

/// An edge's ramp from its darkest colour at 0.0 to transparent at 1.0; `Far` fades later (left and top are near).
[[nodiscard]] QLinearGradient edgeGradient(QPointF start, QPointF finalStop, EdgeRamp ramp);
[[nodiscard]] QRadialGradient radialGradient(QPointF centre, const QGradientStops &stops);

/// Whether the gradient has stops of its own: an empty QGradient reports two default ones.
[[nodiscard]] bool hasStops(const QGradient &gradient);

} // namespace tavorin::liteui::shadow
