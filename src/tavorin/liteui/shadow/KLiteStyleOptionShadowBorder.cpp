/*
 * Supplies the default look of the border shadow: the ramps along the edges, the radial ramps of
 * the corners and of the slivers at rounded host corners, the blend lengths and the frame colours.
 * The constructor assembles them from the tables here and the shared gradient builders, so a fresh
 * option needs only its geometry and its draw flags set.
 */
#include "KLiteStyleOptionShadowBorder.h"

#include "ShadowGradients_p.h"

using namespace tavorin::liteui::shadow;

namespace {

// An edge strip shorter than its blend length is not painted at all, so larger values here also
// raise the smallest window that gets edges.
constexpr int kSideBlend = 30;
constexpr int kBottomBlend = 15;
constexpr QRgb kFrameColor = 0xffdedee0;
constexpr QRgb kLowerFrameColor = 0xff437cc3;

// The colours carry alpha in their top byte, which fromRgba() keeps and fromRgb() would drop:
// 0x1c000000 is black at alpha 28.
QGradientStops stops(QRgb inner, double middlePosition, QRgb middle)
{
    return {{0.0, QColor::fromRgba(inner)}, {middlePosition, QColor::fromRgba(middle)}, {1.0, Qt::transparent}};
}

// The outer stop must stay visible: a sliver lies at or beyond the circle's radius, position 1.0,
// where the pad spread repeats the last colour.
QGradientStops roundStops(QRgb inner, QRgb middle, QRgb outer)
{
    constexpr double kMiddle = 0.8;
    return {{0.0, QColor::fromRgba(inner)}, {kMiddle, QColor::fromRgba(middle)}, {1.0, QColor::fromRgba(outer)}};
}

// The corners are a little uneven on purpose: light falls from the top left.
const QGradientStops &topLeftStops()
{
    static const QGradientStops value = stops(0x1c000000, 0.6, 0x05000000);
    return value;
}
const QGradientStops &topRightStops()
{
    static const QGradientStops value = stops(0x1f000000, 0.6, 0x05000000);
    return value;
}
const QGradientStops &bottomLeftStops()
{
    static const QGradientStops value = stops(0x1f000000, 0.6, 0x0a000000);
    return value;
}
const QGradientStops &bottomRightStops()
{
    // The strongest corner: it starts at alpha 47, against 28 at the top left.
    static const QGradientStops value = stops(0x2f000000, 0.7, 0x0a000000);
    return value;
}
const QGradientStops &roundFillStops()
{
    static const QGradientStops value = roundStops(0x2f202020, 0x22055050, 0x1f055050);
    return value;
}
const QGradientStops &bottomRightRoundStops()
{
    static const QGradientStops value = roundStops(0x4f101010, 0x3f202020, 0x2f055050);
    return value;
}

} // namespace

KLiteStyleOptionShadowBorder::KLiteStyleOptionShadowBorder()
    : QStyleOption(Version, Type)
    , leftGradient(edgeGradient({0, 1}, {0, 0}, EdgeRamp::Near))
    , topGradient(edgeGradient({0, 0}, {1, 0}, EdgeRamp::Near))
    , rightGradient(edgeGradient({0, 1}, {0, 0}, EdgeRamp::Far))
    , bottomGradient(edgeGradient({1, 0}, {0, 0}, EdgeRamp::Far))
    , topLeftCorner(radialGradient({1, 1}, topLeftStops()))
    , topRightCorner(radialGradient({0, 1}, topRightStops()))
    , bottomLeftCorner(radialGradient({1, 0}, bottomLeftStops()))
    , bottomRightCorner(radialGradient({0, 0}, bottomRightStops()))
    , topLeftRound(radialGradient({1, 1}, roundFillStops()))
    , topRightRound(radialGradient({0, 1}, roundFillStops()))
    , bottomLeftRound(radialGradient({1, 0}, roundFillStops()))
    , bottomRightRound(radialGradient({0, 0}, bottomRightRoundStops()))
    , blendLength{kSideBlend, kSideBlend, kSideBlend, kBottomBlend}
    , frameColor(QColor::fromRgba(kFrameColor))
    , lowerFrameColor(QColor::fromRgba(kLowerFrameColor))
{
}

// Delegating sets up type, version and defaults first; the defaulted assignment then copies the
// fields, so a new field needs no change here.
KLiteStyleOptionShadowBorder::KLiteStyleOptionShadowBorder(const KLiteStyleOptionShadowBorder &other)
    : KLiteStyleOptionShadowBorder()
{
    *this = other;
}
