#pragma once

#include <QColor>
#include <QIcon>

/// What the icon loader asks of a skin that hands out recoloured copies of icons.
class IKSkinIconColorGetter
{
public:
    /// Sets the colours in which `icon` is to be drawn, or leaves them alone.
    virtual void getIconSkinColor(const QIcon &icon, QColor &baseColor, QColor &themeColor) = 0;
    /// The cache key of the icon that `icon` is a copy of; its own when it is no copy.
    virtual qint64 getIconOriginalCacheKey(const QIcon &icon) = 0;

protected:
    ~IKSkinIconColorGetter() = default;
};
