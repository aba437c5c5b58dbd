#include "KLiteStyle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <atomic>

namespace {

constexpr double kDesignDpi = 96;

int truncatedScale(int length)
{
    return static_cast<int>(KLiteStyle::dpiScaled(length));
}

// Lengths are scaled here alone. A desktop can switch Qt's own scaling on through the environment, which would lower
// the logical DPI that the factor comes from and enlarge every picture with a blur.
void keepQtScalingOff()
{
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(keepQtScalingOff)

double KLiteStyle::dpi()
{
    // An answer given before there is a screen must not stick.
    static std::atomic<double> factor = 0;
    if (factor == 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return 1;
        factor = screen->logicalDotsPerInch() / kDesignDpi;
    }
    return factor;
}

double KLiteStyle::dpiScaled(double length)
{
    return length * dpi();
}

QSize KLiteStyle::dpiScaledSize(const QSize &size)
{
    return dpiScaledSize(size.width(), size.height());
}

QSize KLiteStyle::dpiScaledSize(int width, int height)
{
    return {truncatedScale(width), truncatedScale(height)};
}

QPoint KLiteStyle::dpiScaledPoint(const QPoint &point)
{
    return dpiScaledPoint(point.x(), point.y());
}

QPoint KLiteStyle::dpiScaledPoint(int x, int y)
{
    return {truncatedScale(x), truncatedScale(y)};
}

QMargins KLiteStyle::dpiScaledMargins(const QMargins &margins)
{
    return dpiScaledMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
}

QMargins KLiteStyle::dpiScaledMargins(int left, int top, int right, int bottom)
{
    return {truncatedScale(left), truncatedScale(top), truncatedScale(right), truncatedScale(bottom)};
}

QRect KLiteStyle::dpiScaledRect(const QRect &rect)
{
    return dpiScaledRect(rect.topLeft(), rect.size());
}

QRect KLiteStyle::dpiScaledRect(int x, int y, int width, int height)
{
    return dpiScaledRect(QPoint(x, y), QSize(width, height));
}

QRect KLiteStyle::dpiScaledRect(const QPoint &topLeft, const QSize &size)
{
    return {dpiScaledPoint(topLeft), dpiScaledSize(size)};
}

QRect KLiteStyle::dpiScaledRect(const QPoint &topLeft, const QPoint &bottomRight)
{
    return {dpiScaledPoint(topLeft), dpiScaledPoint(bottomRight)};
}
