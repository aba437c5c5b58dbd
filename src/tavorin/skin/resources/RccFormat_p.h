#pragma once

#include <tavorin/Export.h>
#include <tavorin/platform/Bytes.h>

namespace tavorin {

/// Whether the bytes are a compiled resource file whose every offset stays inside them. QResource is given no size and
/// checks nothing, so a file that fails here would crash some later look-up of any resource.
[[nodiscard]] TAVORIN_AUTOTEST_EXPORT bool isSoundRcc(Bytes file);

} // namespace tavorin
