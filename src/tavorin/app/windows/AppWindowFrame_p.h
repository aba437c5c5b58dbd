#pragma once

class QWidget;

/// What the app loading and load-failed windows share round their content: a white body with a drop shadow.
namespace tavorin::appwindows {

/// Makes `window` translucent round its rounded body under a compositor; without one its translucent pixels would show
/// black, so it is then an opaque white rectangle. Call it before the native window exists.
void prepareBackground(QWidget *window);

/// Gives `window` its drop shadow, which it owns. The shadow lets every click through and shows only under a
/// compositor; the window is repainted whenever a compositor starts or stops.
void attachShadow(QWidget *window);

/// Paints the white body: with round corners that meet the shadow's when translucent under a compositor, else square
/// with a line round it in place of the shadow.
void paintBody(QWidget *window);

} // namespace tavorin::appwindows
