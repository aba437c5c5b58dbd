#pragma once

#include <QPainterPath>

#include <array>

class KLiteStyleOptionShadowBorder;
class QPainter;

/// The painting of a shadow border, shared by the style's primitive and by windows that paint it themselves.
namespace tavorin::liteui::shadow {

/// Paints the shadow, when the option asks for it, then the frame it asks for.
void paintShadowBorder(const KLiteStyleOptionShadowBorder &option, QPainter *painter);

/// The slivers between a host's rounded corners and its square ones (top left, top right, bottom left, bottom right),
/// in the coordinates of the shadow window `rect`; empty for a radius of 0.
[[nodiscard]] std::array<QPainterPath, 4> roundFills(const QRect &rect, int thickness, int radius);

} // namespace tavorin::liteui::shadow
