#pragma once

#include <tavorin/Export.h>

#include <QtGui/qwindowdefs.h>

namespace tavorin::platform {

/// Hands the left button's press on one of our windows to the window manager, which then resizes `window` by `edges`
/// until the button is released. The pointer's position is asked of the X server, since the one that the press
/// reported may be stale by then, and our pointer grab is given up. The window manager sees the release, so the
/// application gets one at once, through the X server, over `window`.
///
/// False, with nothing changed, unless on an X server whose window manager runs and announces that it does this
/// (_NET_WM_MOVERESIZE): the caller may then move or size the window itself while the press lasts, which still has
/// its grab. False too for edges that name no side, and once the button is up again.
TAVORIN_EXPORT bool beginWindowResize(WId window, Qt::Edges edges);

/// The same for moving `window` with the pointer, as a press on a title bar does.
TAVORIN_EXPORT bool beginWindowMove(WId window);

/// Has the window manager move or size `window` by the keyboard, as the items Move and Size of a system menu do. False
/// where it announces no such thing.
TAVORIN_EXPORT bool beginKeyboardMove(WId window);
/// The same for sizing `window` by the keyboard.
TAVORIN_EXPORT bool beginKeyboardResize(WId window);

} // namespace tavorin::platform
