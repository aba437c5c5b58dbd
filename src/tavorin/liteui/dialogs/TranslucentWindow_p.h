#pragma once

#include <QRect>

class QColor;
class QPainter;
class QWidget;

namespace tavorin::liteui {

/// Fits a translucent window to whether a compositor runs now. With one, its drop shadow shows. Without one, where
/// translucent pixels would show black, the window is cut to the pixels that its body, rounded by `radius` in device
/// pixels, covers at least half, and its graphics effect is switched off.
void fitTranslucentWindow(QWidget *window, const QRect &body, int radius);

/// For the start of the window's paint event: while the window is cut to its body, fills it with `edge`, so that the
/// pixels along its rounded outline, which the body covers only in part, take that colour rather than black. Nothing
/// while the window is whole, or for an invalid colour.
void fillCutWindow(QPainter *painter, const QWidget *window, const QColor &edge);

} // namespace tavorin::liteui
