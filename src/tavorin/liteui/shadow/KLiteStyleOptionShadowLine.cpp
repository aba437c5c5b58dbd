/*
 * Gives the one-sided shadow its default ramps, with the later-fading one on the right and bottom;
 * the painting code samples their stops by position and ignores their direction.
 */
#include "KLiteStyleOptionShadowLine.h"

#include "ShadowGradients_p.h"

using namespace tavorin::liteui::shadow;

KLiteStyleOptionShadowLine::KLiteStyleOptionShadowLine()
    : QStyleOption(Version, Type)
    , leftGradient(edgeGradient({0, 1}, {0, 0}, EdgeRamp::Near))
    , topGradient(edgeGradient({0, 0}, {1, 0}, EdgeRamp::Near))
    , rightGradient(edgeGradient({0, 1}, {0, 0}, EdgeRamp::Far))
    , bottomGradient(edgeGradient({1, 0}, {0, 0}, EdgeRamp::Far))
{
}

KLiteStyleOptionShadowLine::KLiteStyleOptionShadowLine(const KLiteStyleOptionShadowLine &other)
    : KLiteStyleOptionShadowLine()
{
    *this = other;
}
