#pragma once

#include <tavorin/platform/Process.h>

#include <optional>

namespace tavorin::platform {

/// The number of X server resources held by every client connection of process `pid` on the display of $DISPLAY
/// (X-Resource QueryClientIds with the local-client-pid mask, then QueryClientResources, summed). Empty when
/// there is no display or the server lacks the extension. Any thread; never blocks beyond a round trip.
///
/// This is what a process holds of the display's drawing objects: windows, pixmaps, graphics contexts, fonts,
/// cursors and pictures. Images that a toolkit keeps on the client side, as Qt does with its pixmaps, are not among
/// them. A process on another machine, or one that the server cannot identify, holds none that can be counted.
[[nodiscard]] TAVORIN_EXPORT std::optional<quint32> xResourceCount(ProcessId pid);

} // namespace tavorin::platform
