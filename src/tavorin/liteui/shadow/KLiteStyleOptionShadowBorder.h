#pragma once

#include <tavorin/Export.h>

#include <QColor>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QStyleOption>

#include <array>

/// What KLiteStyle::PE_KShadowBorder paints: a soft shadow in the border of a window that lies round its host, and
/// optionally a frame on the host's outline. Every gradient is relative to the box that it fills or is sampled for.
class TAVORIN_EXPORT KLiteStyleOptionShadowBorder : public QStyleOption
{
public:
    /// The option's type and version, as qstyleoption_cast() wants them.
    ///@{
    enum StyleOptionType { Type = SO_CustomBase + 1 };
    enum StyleOptionVersion { Version = 1 };
    ///@}

    /// Blend lengths by edge, in the order left, top, right, bottom.
    enum Edge { LeftEdge, TopEdge, RightEdge, BottomEdge, EdgeCount };

    KLiteStyleOptionShadowBorder();
    /// Copies every field.
    ///@{
    KLiteStyleOptionShadowBorder(const KLiteStyleOptionShadowBorder &other);
    KLiteStyleOptionShadowBorder &operator=(const KLiteStyleOptionShadowBorder &other) = default;
    ///@}

    /// Of a split frame: the height of its upper part, in frameColor; the rest is in lowerFrameColor.
    int upperFrameHeight = 0;
    int borderThickness = 10; ///< The width of the shadow, in pixels.
    double colorMultiplier = 1.0; ///< A factor on the alpha of every gradient.
    /// The host's rectangle in the shadow window's coordinates.
    QRect hostRect;
    int radius = 0; ///< The radius of the host's corners.
    bool drawShadow = false; ///< Whether to paint the shadow.
    bool drawSplitFrame = false; ///< Whether the frame has an upper part of its own.
    bool drawFrame = false; ///< Whether to paint the frame.
    /// The strips along the four edges.
    ///@{
    QLinearGradient leftGradient;
    QLinearGradient topGradient;
    QLinearGradient rightGradient;
    QLinearGradient bottomGradient;
    ///@}
    /// The four square corners.
    ///@{
    QRadialGradient topLeftCorner;
    QRadialGradient topRightCorner;
    QRadialGradient bottomLeftCorner;
    QRadialGradient bottomRightCorner;
    ///@}
    /// Fill the sliver between a rounded host corner and the square corner.
    ///@{
    QRadialGradient topLeftRound;
    QRadialGradient topRightRound;
    QRadialGradient bottomLeftRound;
    QRadialGradient bottomRightRound;
    ///@}
    /// Pixels at each end of an edge over which its colour blends into the corner's.
    std::array<int, EdgeCount> blendLength;
    QColor frameColor; ///< The frame, or its upper part.
    QColor lowerFrameColor; ///< The lower part of a split frame.
};
