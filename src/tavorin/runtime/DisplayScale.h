#pragma once

#include <tavorin/Export.h>

namespace tavorin {

/// The one factor by which the process scales its sizes: the primary screen's logical DPI over 96, as it was when first
/// asked. Qt's own high-DPI scaling stays off. For the GUI thread; 1.0 while there is no screen.
[[nodiscard]] TAVORIN_EXPORT double displayScale();

} // namespace tavorin
