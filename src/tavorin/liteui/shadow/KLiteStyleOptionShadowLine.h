#pragma once

#include <tavorin/Export.h>

#include <QLinearGradient>
#include <QStyleOption>

/// What KLiteStyle::PE_KShadowLine paints: the shadow along one side of a window, darkest at the window.
class TAVORIN_EXPORT KLiteStyleOptionShadowLine : public QStyleOption
{
public:
    /// The option's type and version, as qstyleoption_cast() wants them.
    ///@{
    enum StyleOptionType { Type = SO_CustomBase + 2 };
    enum StyleOptionVersion { Version = 1 };
    ///@}

    KLiteStyleOptionShadowLine();
    /// Copies every field.
    ///@{
    KLiteStyleOptionShadowLine(const KLiteStyleOptionShadowLine &other);
    KLiteStyleOptionShadowLine &operator=(const KLiteStyleOptionShadowLine &other) = default;
    ///@}

    int borderThickness = 10; ///< The width of the shadow, in pixels.
    double colorMultiplier = 1.0; ///< A factor on the alpha of every gradient.
    /// A Qt::AlignmentFlag: left, top, right or bottom. Any other paints nothing.
    int side = Qt::AlignBottom;
    /// Nothing is painted unless this is set.
    bool visible = false;
    /// The line lies inside the host. Painting does not depend on it.
    bool inside = false;
    /// The strips along the four edges.
    ///@{
    QLinearGradient leftGradient;
    QLinearGradient topGradient;
    QLinearGradient rightGradient;
    QLinearGradient bottomGradient;
    ///@}
};
