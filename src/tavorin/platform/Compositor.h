#pragma once

#include <tavorin/Export.h>

namespace tavorin::platform {

/// Whether a compositing manager runs for the application's screen: some client owns the selection _NET_WM_CM_S<n>.
/// Without one, translucent pixels of a window show black, so shadows are left out and translucent windows are masked
/// to their body. Asks the X server each time, since a compositor may start or stop while the application runs; false
/// unless the application runs on an X server.
[[nodiscard]] TAVORIN_EXPORT bool hasCompositor();

} // namespace tavorin::platform
