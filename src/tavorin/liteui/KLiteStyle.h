#pragma once

#include <tavorin/Export.h>

#include <QMargins>
#include <QProxyStyle>

/// The application style that skins name as "KLiteStyle", and the one place where lengths are scaled to the display.
class TAVORIN_EXPORT KLiteStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// The suite's modules link against this spelling.
    enum KMargnsMetric : int {
        MM_LiteButton = 1, ///< The contents margins of a lite button.
    };

    explicit KLiteStyle(QStyle *baseStyle = nullptr);

    /// The scale of the display: the primary screen's logical DPI over 96. It is 1 until there is a screen, and from
    /// then on fixed for the process.
    [[nodiscard]] static double dpi();
    /// Turns a length at 96 dpi into device pixels, unrounded.
    [[nodiscard]] static double dpiScaled(double length);

    // These scale each number on its own and truncate it toward zero: at 1.5, 3 becomes 4 and -3 becomes -4.

    [[nodiscard]] static QSize dpiScaledSize(const QSize &size);
    [[nodiscard]] static QSize dpiScaledSize(int width, int height);
    [[nodiscard]] static QPoint dpiScaledPoint(const QPoint &point);
    [[nodiscard]] static QPoint dpiScaledPoint(int x, int y);
    [[nodiscard]] static QMargins dpiScaledMargins(const QMargins &margins);
    [[nodiscard]] static QMargins dpiScaledMargins(int left, int top, int right, int bottom);
    /// Scales the position and the size, not the corners.
    [[nodiscard]] static QRect dpiScaledRect(const QRect &rect);
    [[nodiscard]] static QRect dpiScaledRect(int x, int y, int width, int height);
    [[nodiscard]] static QRect dpiScaledRect(const QPoint &topLeft, const QSize &size);
    [[nodiscard]] static QRect dpiScaledRect(const QPoint &topLeft, const QPoint &bottomRight);

    /// In device pixels; zero for an unknown metric.
    [[nodiscard]] QMargins marginsMetric(KMargnsMetric metric, const QStyleOption *option = nullptr,
                                         const QWidget *widget = nullptr) const;
};
