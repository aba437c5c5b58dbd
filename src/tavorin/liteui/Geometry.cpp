#include "Geometry.h"

#include <algorithm>

namespace kuiopt {

QRect cutRectLeft(QRect &rect, int width)
{
    const QRect strip(rect.x(), rect.y(), width, rect.height());
    rect.adjust(width, 0, 0, 0);
    return strip;
}

QRect cutRectRight(QRect &rect, int width)
{
    rect.adjust(0, 0, -width, 0);
    return {rect.right() + 1, rect.y(), width, rect.height()};
}

QRect cutRectTop(QRect &rect, int height)
{
    const QRect strip(rect.x(), rect.y(), rect.width(), height);
    rect.adjust(0, height, 0, 0);
    return strip;
}

QRect cutRectBottom(QRect &rect, int height)
{
    rect.adjust(0, 0, 0, -height);
    return {rect.x(), rect.bottom() + 1, rect.width(), height};
}

QRect cutRectLeft(QRect &rect, QSize size)
{
    return calcCenterRect(cutRectLeft(rect, size.width()), size);
}

QRect cutRectRight(QRect &rect, QSize size)
{
    return calcCenterRect(cutRectRight(rect, size.width()), size);
}

QRect cutRectTop(QRect &rect, QSize size)
{
    return calcCenterRect(cutRectTop(rect, size.height()), size);
}

QRect cutRectBottom(QRect &rect, QSize size)
{
    return calcCenterRect(cutRectBottom(rect, size.height()), size);
}

QRect calcCenterRect(QRect rect, QSize size)
{
    return calcVCenterRect(calcHCenterRect(rect, size.width()), size.height());
}

QRect calcHCenterRect(QRect rect, int width)
{
    return {rect.x() + (rect.width() - width) / 2, rect.y(), width, rect.height()};
}

QRect calcVCenterRect(QRect rect, int height)
{
    return {rect.x(), rect.y() + (rect.height() - height) / 2, rect.width(), height};
}

QRect calcSubRect(QRect rect, QSize size, Qt::Alignment alignment)
{
    if (alignment & Qt::AlignTop)
        rect.setHeight(size.height());
    else if (alignment & Qt::AlignBottom)
        rect.setTop(rect.bottom() + 1 - size.height());
    else if (alignment & Qt::AlignVCenter)
        rect = calcVCenterRect(rect, size.height());

    if (alignment & Qt::AlignLeft)
        rect.setWidth(size.width());
    else if (alignment & Qt::AlignRight)
        rect.setLeft(rect.right() + 1 - size.width());
    else if (alignment & Qt::AlignHCenter)
        rect = calcHCenterRect(rect, size.width());
    return rect;
}

QSize horzCombineSize(const QSize &a, const QSize &b)
{
    return {a.width() + b.width(), std::max(a.height(), b.height())};
}

QSize vertCombineSize(const QSize &a, const QSize &b)
{
    return {std::max(a.width(), b.width()), a.height() + b.height()};
}

tagRECT QRect2RECT(const QRect &rect)
{
    return {rect.left(), rect.top(), rect.right(), rect.bottom()};
}

QRect RECT2QRect(const tagRECT &rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace kuiopt
