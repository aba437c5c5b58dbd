#pragma once

#include <tavorin/Export.h>

#include <QtGui/qwindowdefs.h>

namespace tavorin::platform {

/// Hands the left button's press on one of our windows to the window manager, which then resizes `window` by `edges`
/// until the button is released. Our pointer grab is given up first, and the pointer's position is then asked of the
/// X server, since the position that the press reported may be stale by then. False unless on an X server, or for
/// edges that name no side.
TAVORIN_EXPORT bool beginWindowResize(WId window, Qt::Edges edges);

} // namespace tavorin::platform
