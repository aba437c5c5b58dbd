#pragma once

#include <tavorin/Export.h>

#include <QtGui/qwindowdefs.h>

#include <cstdint>

/// What the compositing manager can do for a window of the X server beyond translucency (see Compositor.h). Each answer
/// is asked of the server at the call; without an X server every function fails.
namespace tavorin::platform {

/// Whether the compositor blurs what lies behind a window that asks for it: the root window's _NET_SUPPORTED names
/// _KDE_NET_WM_BLUR_BEHIND_REGION.
[[nodiscard]] TAVORIN_EXPORT bool isBlurBehindSupported();
/// Asks for the blur behind the whole window, or withdraws the request. False when the server refused it.
[[nodiscard]] TAVORIN_EXPORT bool setBlurBehind(WId window, bool enable);
/// Whether the window's pixels have an alpha channel (a 32-bit visual), so that a compositor can blend them.
[[nodiscard]] TAVORIN_EXPORT bool hasAlphaChannel(WId window);
/// A new pixmap that names the window's off-screen contents while a compositor redirects it, or 0. The caller frees
/// it with xcb_free_pixmap().
[[nodiscard]] TAVORIN_EXPORT std::uint32_t windowContentsPixmap(WId window);

} // namespace tavorin::platform
