#pragma once

#include <tavorin/Export.h>

#include <QMargins>
#include <QRect>

/// A rectangle by its edges, as the interfaces of native windows carry it.
struct tagRECT
{
    /// The four edges.
    ///@{
    qint32 left = 0;
    qint32 top = 0;
    qint32 right = 0;
    qint32 bottom = 0;
    ///@}
};

/// The arithmetic with which the lite widgets lay out icons, texts and strips. Halves are truncated toward zero.
namespace kuiopt {

/// Each takes a strip off one edge of `rect` and answers it. A strip larger than `rect` leaves a negative size.
///@{
TAVORIN_EXPORT QRect cutRectLeft(QRect &rect, int width);
TAVORIN_EXPORT QRect cutRectRight(QRect &rect, int width);
TAVORIN_EXPORT QRect cutRectTop(QRect &rect, int height);
TAVORIN_EXPORT QRect cutRectBottom(QRect &rect, int height);
///@}

/// Each takes off a strip that just holds `size`, and answers `size` centred in that strip.
///@{
TAVORIN_EXPORT QRect cutRectLeft(QRect &rect, QSize size);
TAVORIN_EXPORT QRect cutRectRight(QRect &rect, QSize size);
TAVORIN_EXPORT QRect cutRectTop(QRect &rect, QSize size);
TAVORIN_EXPORT QRect cutRectBottom(QRect &rect, QSize size);
///@}

/// `size` centred in `rect`, on both axes, or on one with the other keeping the length of `rect`.
///@{
[[nodiscard]] TAVORIN_EXPORT QRect calcCenterRect(QRect rect, QSize size);
[[nodiscard]] TAVORIN_EXPORT QRect calcHCenterRect(QRect rect, int width);
[[nodiscard]] TAVORIN_EXPORT QRect calcVCenterRect(QRect rect, int height);
///@}
/// Places `size` in `rect`. Top wins over bottom and left over right, and both over the centre. On an axis for which
/// there is no flag, the result is as long as `rect`.
[[nodiscard]] TAVORIN_EXPORT QRect calcSubRect(QRect rect, QSize size, Qt::Alignment alignment);

/// The size of the two side by side.
[[nodiscard]] TAVORIN_EXPORT QSize horzCombineSize(const QSize &a, const QSize &b);
/// The size of the one above the other.
[[nodiscard]] TAVORIN_EXPORT QSize vertCombineSize(const QSize &a, const QSize &b);

// The two are not inverse, and the suite's layouts allow for it: there and back loses a pixel in each direction.

/// `right` and `bottom` are the last column and row of the rectangle.
[[nodiscard]] TAVORIN_EXPORT tagRECT QRect2RECT(const QRect &rect);
/// `right` and `bottom` lie just outside the rectangle.
[[nodiscard]] TAVORIN_EXPORT QRect RECT2QRect(const tagRECT &rect);

// Qt has the operators that apply margins to a rectangle or to other margins, but none for a size.
using ::operator+;
using ::operator-;

/// The size grown or shrunk by the margins.
///@{
[[nodiscard]] constexpr QSize operator+(QSize size, const QMargins &margins)
{
    return size.grownBy(margins);
}

[[nodiscard]] constexpr QSize operator-(QSize size, const QMargins &margins)
{
    return size.shrunkBy(margins);
}

constexpr QSize operator+=(QSize &size, const QMargins &margins)
{
    return size = size + margins;
}

constexpr QSize operator-=(QSize &size, const QMargins &margins)
{
    return size = size - margins;
}
///@}

} // namespace kuiopt
