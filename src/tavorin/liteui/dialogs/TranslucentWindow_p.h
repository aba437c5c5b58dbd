#pragma once

#include <QRect>

class QWidget;

namespace tavorin::liteui {

/// Fits a translucent window to whether a compositor runs now. With one, its drop shadow shows. Without one, where
/// translucent pixels would show black, the window is cut to its body, rounded by `radius` in device pixels, and its
/// graphics effect is switched off.
void fitTranslucentWindow(QWidget *window, const QRect &body, int radius);

} // namespace tavorin::liteui
