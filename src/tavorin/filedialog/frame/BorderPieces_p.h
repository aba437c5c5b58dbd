#pragma once

#include <tavorin/Export.h>

#include <QImage>
#include <QMargins>

class QPainter;

namespace tavorin::filedialog {

/// The eight images of a shadow border, drawn at their own pixel size whatever the scale. An image that could not be
/// loaded is null: it counts as size 0 and draws nothing.
struct TAVORIN_AUTOTEST_EXPORT BorderPieces
{
    QImage left, top, right, bottom;
    QImage topLeft, bottomLeft, topRight, bottomRight;

    /// Loads "resource/filedialog/border_*.png" in the user's languages.
    [[nodiscard]] static BorderPieces load();

    /// How far the border reaches past the window it surrounds: the widths of the left and right edges, the heights
    /// of the top and bottom ones.
    [[nodiscard]] QMargins margins() const;
    /// Paints a border of `size`: each edge stretched between its two corners, the corners at their own size.
    void paint(QPainter &painter, const QSize &size) const;
};

} // namespace tavorin::filedialog
