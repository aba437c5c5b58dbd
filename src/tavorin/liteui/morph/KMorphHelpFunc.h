#pragma once

#include <tavorin/Export.h>

#include <QColor>
#include <QRect>

/// The value at `progress` on the way from `from` (0.0) to `to` (1.0). The progress is not clamped, since some easing
/// curves overshoot. Integers are truncated toward zero.
namespace KMorphHelpFunc {

/// The value `progress` of the way from `from` to `to`; 0.0 gives `from` and 1.0 `to`.
///@{
TAVORIN_EXPORT double interpolate(double from, double to, double progress);
TAVORIN_EXPORT int interpolate(int from, int to, double progress);
TAVORIN_EXPORT QPoint interpolate(const QPoint &from, const QPoint &to, double progress);
///@}
/// Moves the corners, not the size.
TAVORIN_EXPORT QRect interpolate(const QRect &from, const QRect &to, double progress);
/// Red, green, blue and alpha each on its own, within their range.
TAVORIN_EXPORT QColor interpolate(const QColor &from, const QColor &to, double progress);

} // namespace KMorphHelpFunc
