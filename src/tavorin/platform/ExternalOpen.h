#pragma once

#include <tavorin/Export.h>

#include <QString>

namespace tavorin::platform {

/// Opens an address or a file with the desktop's handler for it: xdg-open, or x-www-browser where that is missing. The
/// target is one argument, never seen by a shell, and does not wait for the handler.
///
/// Page text can reach this, so it refuses, and starts nothing for, an empty target, one that begins with "-" (which
/// the opener would take for an option), and a local file that would run rather than open: an executable or a
/// .desktop entry, also when named by a file: URL. True when the opener has started.
[[nodiscard]] TAVORIN_EXPORT bool openExternally(const QString &target);

} // namespace tavorin::platform
