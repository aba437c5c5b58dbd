#pragma once

#include <tavorin/Export.h>

#include <QtGui/qwindowdefs.h>

namespace tavorin::platform {

/// Removes the window manager's state (_NET_WM_STATE) from a window of ours that is not shown, before it is shown
/// again. A window manager that minimises a window together with its owner marks it hidden, and may leave that mark
/// once the window has been withdrawn; Qt keeps what the property holds when it shows the window, and the window
/// manager would then take the window in minimised, and minimise its owner with it. Nothing without X.
TAVORIN_EXPORT void clearWithdrawnState(WId window);

} // namespace tavorin::platform
